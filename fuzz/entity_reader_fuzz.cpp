// Fuzzes the entity reader: arbitrary bytes as the drawing, read for a few layer codes (the
// first that holds a polyline, the default layer and one no drawing names) from one block, and
// for the first of them in reads of a few bytes. Whatever the bytes, the input is read without
// a read error, and the records and the line where the reading failed are those of the plain
// group-by-group reading that the tests keep, in either block size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chunked_reads.h"
#include "finding.h"
#include "memory_file.h"
#include "plain_dxf_reader.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "records/record_output.h"
#include "records/record_writer.h"

namespace {

using polydump::GroupInput;

// The records of the program's reading from input, and the line where it failed (0: none).
struct Reading {
  std::string records;
  std::uint64_t failure_line;
};

Reading program_reading(GroupInput& input, const std::string& layer) {
  static MemoryFile output;
  polydump::RecordWriter writer;
  if (!writer.create(output.path())) finding("cannot create the point-list file");
  polydump::RecordOutput records(writer, layer);
  const polydump::EntityReadFailure failure = polydump::read_entities(input, records, {polydump::Geometry::stored});
  if (input.read_error() != 0) finding("read error");
  input.close();
  if (!writer.close()) finding("point-list file not written");
  if (failure.failed && failure.expected.empty()) finding("failure without its message");
  return {output.contents(), failure.failed ? failure.line : 0};
}

void compare(const Reading& program, const plain_dxf::Reading& plain, const char* how, const std::string& layer) {
  const std::string detail = std::string(how) + ", layer \"" + layer + "\"\nprogram:\n" + program.records +
                             "line " + std::to_string(program.failure_line) + "\nplain:\n" + plain.records +
                             "line " + std::to_string(plain.failed ? plain.line : 0) + " " + plain.expected;
  if (program.records != plain.records) finding("records differ from the plain reading", detail);
  if (program.failure_line != (plain.failed ? plain.line : 0))
    finding("failure differs from the plain reading", detail);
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
  for (const std::string& layer : layers) {
    GroupInput whole;
    input.rewind();
    whole.attach(input.fd(), size + 1);
    compare(program_reading(whole, layer), plain_dxf::read(drawing, layer), "one block", layer);
  }
  // Reads of a few bytes put the ends of lines and values at every place across inputs; some
  // 200 reads at most, which the socket holds without making its feeding thread wait. They
  // are slow all the same, so one layer is read this way.
  const std::size_t small_block = std::max(1 + size % 64, 1 + size / 200);
  const ChunkedReads source(drawing, small_block);
  GroupInput chunked;
  chunked.attach(source.fd(), small_block);
  compare(program_reading(chunked, wanted), plain_dxf::read(drawing, wanted), "small blocks", wanted);
  return 0;
}
