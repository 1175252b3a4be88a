// Fuzzes the entity reader: arbitrary bytes as the drawing. In the stored geometry, read for a
// few layer codes (the first that holds a polyline, the default layer and one no drawing names)
// from one block, and for the first of them in reads of a few bytes: whatever the bytes, the
// input is read without a read error, and the records and the line where the reading failed
// are those of the plain group-by-group reading that the tests keep, in either block size. In
// the world geometry, read for the first layer drawn on and the default layer: the records,
// the refusal of a block placed in itself and the undefined blocks told are those of the plain
// placement that the tests keep (plain_world_reader.h, which shares no arithmetic with the
// program), placed points held to it within their rounding (world_records.h); a drawing that
// the plain placement finds wrong, up to the entity where it goes wrong. Last, read in pieces
// of a few bytes on three threads, in both geometries: the records, the failure and the
// undefined blocks told, in their order, are those of the reading in one pass.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chunked_reads.h"
#include "finding.h"
#include "memory_file.h"
#include "plain_dxf_reader.h"
#include "plain_world_reader.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "readers/entities/piece_reading.h"
#include "records/record_output.h"
#include "records/record_writer.h"
#include "world_records.h"

namespace {

using polydump::GroupInput;
using Undefined = std::set<std::pair<std::string, std::uint64_t>>;

// The records of the program's reading from input, the line where it failed (0: none), and
// the undefined blocks it told of, by name and line.
struct Reading {
  std::string records;
  std::uint64_t failure_line;
  Undefined undefined;
};

Reading program_reading(GroupInput& input, const std::string& layer, polydump::EntityReadOptions options) {
  static MemoryFile output;
  polydump::RecordWriter writer;
  if (!writer.create(output.path())) finding("cannot create the point-list file");
  polydump::RecordOutput records(writer, layer);
  Undefined undefined;
  polydump::EntityReadNotes notes;
  notes.undefined_block = [&](std::string_view block, std::uint64_t line) { undefined.emplace(block, line); };
  options.notes = &notes;
  const polydump::EntityReadFailure failure = polydump::read_entities(input, records, options);
  if (input.read_error() != 0) finding("read error");
  input.close();
  if (!writer.close()) finding("point-list file not written");
  if (failure.failed && failure.expected.empty()) finding("failure without its message");
  return {output.contents(), failure.failed ? failure.line : 0, std::move(undefined)};
}

void compare(const Reading& program, const plain_dxf::Reading& plain, const char* how, const std::string& layer) {
  const std::string detail = std::string(how) + ", layer \"" + layer + "\"\nprogram:\n" + program.records +
                             "line " + std::to_string(program.failure_line) + "\nplain:\n" + plain.records +
                             "line " + std::to_string(plain.failed ? plain.line : 0) + " " + plain.expected;
  if (program.records != plain.records) finding("records differ from the plain reading", detail);
  if (program.failure_line != (plain.failed ? plain.line : 0))
    finding("failure differs from the plain reading", detail);
}

// Placements beyond this many records and block copies are left to the tests: a few nested
// grids in a small input would keep the program busy for hours.
constexpr std::uint64_t kMostWorldWork = 200'000;

// Where the plain placement reads the drawing in full, the program must read it in full too
// (the plain placement checks every value the world geometry may use, the program only those
// it does use) and give its records; a block placed in itself is refused at the INSERT of
// model space that placed it.
void compare_world(const Reading& program, const plain_world::World& world, const std::string& layer,
                   double step) {
  const std::vector<plain_world::Record> expected = world.records(layer);
  const std::string detail = "layer \"" + layer + "\", arc step " + std::to_string(step) + "\nprogram:\n" +
                             program.records + "line " + std::to_string(program.failure_line) + "\nplain:\n" +
                             plain_world::bytes(expected) + (world.cycle ? "cycle at line " : "") +
                             (world.cycle ? std::to_string(world.cycle_line) : "");
  if (world.cycle) {
    if (program.failure_line != world.cycle_line) finding("a block placed in itself is not refused there", detail);
    return;
  }
  if (program.failure_line != 0) finding("the world reading fails where the plain placement does not", detail);
  const std::string difference = world_records::difference(program.records, expected);
  if (!difference.empty()) finding("world records differ from the plain placement", difference + "\n" + detail);
  const Undefined undefined(world.undefined.begin(), world.undefined.end());
  if (program.undefined != undefined) finding("the undefined blocks told differ from the plain placement", detail);
}

/// The lines of drawing before line `line` (from 1), as bytes.
std::string lines_before(const std::string& drawing, std::uint64_t line) {
  std::size_t end = 0;
  for (std::uint64_t i = 1; i < line; ++i) {
    const std::size_t line_feed = drawing.find('\n', end);
    if (line_feed == std::string::npos) return drawing;
    end = line_feed + 1;
  }
  return drawing.substr(0, end);
}

void check_world(MemoryFile& input, std::string drawing) {
  // An arc step of a whole number of degrees, and one that divides no angle of the drawings.
  const double step = drawing.size() % 2 == 0 ? 4.0 : 7.3;
  plain_world::World world = plain_world::read(drawing, step, kMostWorldWork);
  // A drawing found wrong is compared up to the entity where it goes wrong: most inputs have
  // something wrong somewhere, and the program's rules for what it reads in an entity are
  // its own.
  if (world.failed) {
    drawing = lines_before(drawing, world.entity_line);
    world = plain_world::read(drawing, step, kMostWorldWork);
    input.assign(drawing);
  }
  if (world.too_big) return;
  std::vector<std::string> layers = {"0"};
  for (const plain_world::World::Item& item : world.items) {
    if (item.extent.code == 7 && item.polyline.layer && *item.polyline.layer != "0") {
      layers.push_back(*item.polyline.layer);
      break;
    }
  }
  for (const std::string& layer : layers) {
    GroupInput whole;
    input.rewind();
    whole.attach(input.fd(), drawing.size() + 1);
    const Reading program = program_reading(whole, layer, {polydump::Geometry::world, step, nullptr});
    if (!world.failed && world.unsettled.empty()) compare_world(program, world, layer, step);
  }
}

// The reading of input for layer in one pass, or in pieces of piece_size bytes: the records,
// the line where it failed, and the undefined blocks told, in order.
std::string one_or_pieces(const MemoryFile& input, std::size_t size, const std::string& layer,
                          polydump::EntityReadOptions options, const polydump::PieceReading& pieces) {
  static MemoryFile output;
  polydump::RecordWriter writer;
  if (!writer.create(output.path())) finding("cannot create the point-list file");
  polydump::RecordOutput records(writer, layer);
  std::string told;
  polydump::EntityReadNotes notes;
  notes.undefined_block = [&](std::string_view block, std::uint64_t line) {
    told += std::string(block) + " at " + std::to_string(line) + "\n";
  };
  options.notes = &notes;
  polydump::EntityReadFailure failure;
  input.rewind();
  if (pieces.piece_size == 0) {
    GroupInput whole;
    whole.attach(input.fd(), size + 1);
    failure = polydump::read_entities(whole, records, options);
  } else {
    const polydump::PiecesOutcome outcome = polydump::read_entities_in_pieces(input.fd(), size, records, options, pieces);
    if (outcome.read_error != 0) finding("read error in pieces");
    failure = outcome.failure;
  }
  if (!writer.close()) finding("point-list file not written");
  return output.contents() + "failure at " + std::to_string(failure.failed ? failure.line : 0) + " " +
         failure.expected + "\n" + told + std::to_string(notes.placed_polylines) + " placed, " +
         std::to_string(notes.stored_polylines) + " stored\n";
}

void check_pieces(const MemoryFile& input, const std::string& drawing, const std::string& layer) {
  const std::size_t size = drawing.size();
  // Some 60 pieces at most, so that an input takes a few milliseconds, each handing on its
  // records a few at a time, so that most pieces wait for their turn.
  const polydump::PieceReading pieces{3, std::max<std::size_t>(1 + size % 16, size / 60), 1 + size % 256};
  std::vector<polydump::Geometry> geometries = {polydump::Geometry::stored};
  // Placements bounded as above.
  if (!plain_world::read(drawing, 4.0, kMostWorldWork).too_big) geometries.push_back(polydump::Geometry::world);
  for (const polydump::Geometry geometry : geometries) {
    // Every kind, hatch outlines and points too, which the plain placement does not draw, and
    // splines and hatches that hold more values than they may.
    const polydump::EntityReadOptions options{geometry, 4.0, nullptr, polydump::kAllKinds, 1 + size % 16};
    const std::string one_pass = one_or_pieces(input, size, layer, options, {1, 0, 0});
    const std::string in_pieces = one_or_pieces(input, size, layer, options, pieces);
    if (in_pieces != one_pass) {
      finding("a reading in pieces differs from the one pass",
              "pieces of " + std::to_string(pieces.piece_size) + " bytes, chunks of " +
                  std::to_string(pieces.chunk_size) + "\npieces:\n" + in_pieces + "one pass:\n" + one_pass);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile input;
  const std::string drawing(reinterpret_cast<const char*>(data), size);
  input.assign(drawing);
  // The first layer that holds a polyline, so that vertices are written whenever there are any.
  const std::vector<std::string> polyline_layers = plain_dxf::polyline_layers(drawing);
  const std::string wanted = polyline_layers.empty() ? "0" : polyline_layers.front();
  std::vector<std::string> layers = {wanted, "no such layer"};
  if (wanted != "0") layers.push_back("0");
  const polydump::EntityReadOptions stored{polydump::Geometry::stored};
  for (const std::string& layer : layers) {
    GroupInput whole;
    input.rewind();
    whole.attach(input.fd(), size + 1);
    compare(program_reading(whole, layer, stored), plain_dxf::read(drawing, layer), "one block", layer);
  }
  // Reads of a few bytes put the ends of lines and values at every place across inputs; some
  // 200 reads at most, which the socket holds without making its feeding thread wait. They
  // are slow all the same, so one layer is read this way.
  const std::size_t small_block = std::max(1 + size % 64, 1 + size / 200);
  const ChunkedReads source(drawing, small_block);
  GroupInput chunked;
  chunked.attach(source.fd(), small_block);
  compare(program_reading(chunked, wanted, stored), plain_dxf::read(drawing, wanted), "small blocks", wanted);
  check_world(input, drawing);
  input.assign(drawing);
  check_pieces(input, drawing, wanted);
  return 0;
}
