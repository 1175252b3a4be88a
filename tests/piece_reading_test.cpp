// One drawing read in pieces by several threads, in process, against the reading in one pass:
// the same records, the same first failure at the same line, the same notes (undefined
// blocks told at the same lines, placed and stored polylines counted), for both geometries,
// with 1, 2, 3 and 7 threads and pieces down to a few bytes, so that a piece begins in the
// header, in a block definition, among a polyline's vertices, in a long line or at a value
// that looks like a group code, and chunks as small, so that pieces wait for their turn with
// records gathered. The drawings: small ones that hold those places and every way the reading
// stops, the test drawings, the samples and the shared real drawings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing_folders.h"
#include "plain_dxf_reader.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "readers/entities/piece_reading.h"
#include "records/record_output.h"
#include "records/record_writer.h"
#include "scratch_files.h"
#include "ways_in/command_line/layer_tally.h"

namespace {

using polydump::EntityReadNotes;
using polydump::EntityReadOptions;
using polydump::Geometry;
using polydump::RecordWriter;

// What a reading gives: the records, where it failed, and its notes.
struct Reading {
  std::string records;
  std::uint64_t failure_line = 0;
  std::string expected;
  std::uint64_t placed = 0, stored = 0;
  // "block@line" for each undefined block told, "entity@line: problem" for each curve that draws
  // nothing, in order.
  std::string undefined;

  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
  return out << reading.records.size() << " bytes of records, failure at " << reading.failure_line << " ("
             << reading.expected << "), " << reading.placed << " placed, " << reading.stored << " stored, undefined "
             << reading.undefined;
}

class PieceReadingTest : public testing::Test {
 protected:
  // The reading of the drawing for layer, or for the layer list where layer is empty, in one
  // pass when pieces.threads is 0, else in pieces.
  Reading read(const std::string& layer, Geometry geometry, const polydump::PieceReading& pieces) {
    RecordWriter writer;
    EXPECT_TRUE(writer.create(files_.records().c_str()));
    std::optional<polydump::RecordOutput> records;
    std::optional<polydump::LayerTally> tally;
    polydump::DrawingOutput& output =
        layer.empty() ? static_cast<polydump::DrawingOutput&>(tally.emplace(std::nullopt)) : records.emplace(writer, layer);
    Reading reading;
    EntityReadNotes notes;
    notes.undefined_block = [&reading](std::string_view block, std::uint64_t line) {
      reading.undefined += std::string(block) + "@" + std::to_string(line) + " ";
    };
    notes.curve_problem = [&reading](std::string_view entity, std::uint64_t line, std::string_view problem, bool) {
      reading.undefined += std::string(entity) + "@" + std::to_string(line) + ": " + std::string(problem) + " ";
    };
    EntityReadOptions options;
    options.geometry = geometry;
    options.notes = &notes;
    const int fd = open(files_.drawing().c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    polydump::EntityReadFailure failure;
    if (pieces.threads == 0) {
      polydump::GroupInput input;
      input.attach(fd);
      failure = polydump::read_entities(input, output, options);
    } else {
      const polydump::PiecesOutcome outcome = polydump::read_entities_in_pieces(
          fd, std::filesystem::file_size(files_.drawing()), output, options, pieces);
      EXPECT_EQ(outcome.read_error, 0);
      failure = outcome.failure;
    }
    close(fd);
    EXPECT_TRUE(writer.close());
    reading.records = files_.take_records();
    if (tally) {
      for (const auto& [name, counts] : tally->layers()) {
        reading.records += name + " " + std::to_string(counts.polylines) + " " + std::to_string(counts.vertices) + "\n";
      }
    }
    if (failure.failed) {
      reading.failure_line = failure.line;
      reading.expected = failure.expected;
    }
    reading.placed = notes.placed_polylines;
    reading.stored = notes.stored_polylines;
    return reading;
  }

  // Every layer that holds polylines, and layer 0, in both geometries: the reading in pieces
  // gives what the one pass gives, for each number of threads with a size of pieces and of
  // chunks of its own.
  void expect_one_pass(const std::string& drawing) {
    files_.write_drawing(drawing);
    std::vector<std::string> layers = plain_dxf::polyline_layers(drawing);
    if (std::find(layers.begin(), layers.end(), "0") == layers.end()) layers.push_back("0");
    layers.push_back("");
    // A few bytes a piece where the drawing is small, fewer pieces where it is large; a record
    // or two a chunk, then a few dozen, then the program's own.
    const std::uint64_t few = std::max<std::uint64_t>(drawing.size() / 4000, 3);
    const polydump::PieceReading runs[] = {{1, few, 1},
                                           {2, few + 58, 40},
                                           {3, std::max<std::uint64_t>(drawing.size() / 7, 1), 1000},
                                           {7, few * 2 + 1, polydump::PieceReading::kDefaultChunkSize}};
    for (const std::string& layer : layers) {
      for (const Geometry geometry : {Geometry::world, Geometry::stored}) {
        SCOPED_TRACE((layer.empty() ? "layer list" : "layer " + layer) +
                     (geometry == Geometry::world ? ", world" : ", stored"));
        const Reading one_pass = read(layer, geometry, {0, 0, 0});
        for (const polydump::PieceReading& run : runs) {
          EXPECT_EQ(read(layer, geometry, run), one_pass)
              << run.threads << " threads, pieces of " << run.piece_size << ", chunks of " << run.chunk_size;
        }
      }
    }
  }

 private:
  ScratchFiles files_{"pieces"};
};

// Drawings that put the places a piece may begin at where the rules meet them.
std::vector<std::string> crafted_drawings() {
  const std::string header =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$EXTMIN\n10\n-1.5\n20\n-2.5\n9\n$EXTMAX\n10\n100\n20\n200\n"
      "0\nENDSEC\n";
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLWPOLYLINE\n8\n0\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n1\n"
      "20\n0\n10\n1\n20\n1\n0\nINSERT\n2\nMISSING\n8\nL\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n-1\n0\nENDBLK\n0\nENDSEC\n";
  std::string entities = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i);
    // A POLYLINE with its vertices, an LWPOLYLINE, INSERTs of a block and of an undefined one,
    // a text whose value looks like a group code, and a long line.
    entities += "0\nPOLYLINE\n8\nL\n70\n1\n0\nVERTEX\n8\nL\n10\n" + n + "\n20\n1\n42\n1\n0\nVERTEX\n10\n2\n20\n" + n +
                "\n0\nSEQEND\n0\nLWPOLYLINE\n8\nL\n10\n" + n + "\n20\n3\n10\n4\n20\n5\n0\nINSERT\n2\nB\n8\nL\n10\n" + n +
                "\n20\n2\n50\n30\n0\nINSERT\n2\nNONE\n8\nL\n0\nLINE\n8\nL\n10\n" + n +
                "\n20\n0\n11\n1\n21\n1\n0\nCIRCLE\n8\nL\n10\n0\n20\n0\n40\n-" + n +
                "\n0\nTEXT\n8\nL\n1\n0\n1\n10\n0\nTEXT\n1\n" +
                std::string(4200 + i, 'x') + "\n";
  }
  entities += "0\nENDSEC\n";
  const std::string objects = "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nLWPOLYLINE\n8\nL\n10\n9\n20\n9\n0\nENDSEC\n";
  const std::string drawing = header + blocks + entities + objects + "0\nEOF\n";
  std::string crlf;
  for (const char c : drawing) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return {
      drawing,
      crlf,
      // What follows the EOF group is not read; a Ctrl-Z ends the drawing too.
      drawing + "0\nLWPOLYLINE\n8\nL\n10\n1\n20\n1\n",
      header + blocks + entities + "0\nEOF\n" + entities + entities,
      header + blocks + entities.substr(0, entities.size() / 2) + "\x1a" + entities.substr(entities.size() / 2),
      // The end of the ENTITIES section, then a second one, and a section of another kind with
      // entities after it.
      header + blocks + entities + entities + "0\nEOF\n",
      header + blocks + entities + objects + entities + "0\nEOF\n",
      // A failure half way, and one at the very end.
      header + blocks + entities.substr(0, entities.size() / 2) + "0\nVERTEX\n10\nx\n" + entities + "0\nEOF\n",
      header + blocks + entities + "0\nLWPOLYLINE\n10\n",
      // Entities before the blocks they place, held to the end.
      header + entities + blocks + "0\nEOF\n",
  };
}

TEST_F(PieceReadingTest, CraftedDrawingsGiveTheOnePassReading) {
  for (const std::string& drawing : crafted_drawings()) {
    SCOPED_TRACE(drawing.substr(0, 120));
    expect_one_pass(drawing);
  }
}

TEST_F(PieceReadingTest, TestDrawingsGiveTheOnePassReading) {
  std::vector<std::filesystem::path> drawings = drawings_in(POLYDUMP_TESTDATA);
  for (const auto& path : drawings_in(POLYDUMP_EXAMPLES)) drawings.push_back(path);
  for (const auto& path : drawings) {
    SCOPED_TRACE(path.string());
    expect_one_pass(file_text(path));
  }
}

TEST_F(PieceReadingTest, SharedRealDrawingsGiveTheOnePassReading) {
  const std::filesystem::path folder = POLYDUMP_SHARED_DRAWINGS;
  SKIP_WITHOUT_SHARED_DRAWINGS(folder);
  for (const auto& path : drawings_in(folder)) {
    SCOPED_TRACE(path.string());
    expect_one_pass(file_text(path));
  }
}

}  // namespace
