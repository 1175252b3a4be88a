// Fuzzes the installed point-list reader through its C interface. The input's first byte picks
// a block size, the rest is the file. Every record must have a record code and the next line
// number, and its values must be those strtod reads from the line's own fields; a list that is
// not one must say so at the line after the last record. Read in blocks of the chosen size it
// must give the same, and the NRUTIL arrays must hold the same vertices and lists.
#include <seawrack_polydump/rak.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "memory_file.h"
#include "platform/system_file.h"
#include "rak/point_list_reader.h"

namespace {

bool same_double(double a, double b) {
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

// The line'th line of text (from 1), its line feed and a carriage return before it left out.
std::string_view line_of(std::string_view text, std::uint64_t line) {
  std::size_t start = 0;
  for (std::uint64_t i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  std::string_view found = text.substr(start, text.find('\n', start) - start);
  if (found.ends_with('\r')) found.remove_suffix(1);
  return found;
}

// The record's values against strtod on the fields of its line, which the C library reads
// correctly rounded, as the reader must.
void check_values(std::string_view text, const rak_record& record) {
  const std::string_view line = line_of(text, record.line);
  const std::size_t first_tab = line.find('\t');
  const std::size_t second_tab = line.find('\t', first_tab + 1);
  if (std::atoi(std::string(line.substr(0, first_tab)).c_str()) != record.code)
    finding("a record code that its line does not hold", line);
  const std::string first(line.substr(first_tab + 1, second_tab - first_tab - 1));
  const std::string second(line.substr(second_tab + 1));
  if (!same_double(std::strtod(first.c_str(), nullptr), record.x) ||
      !same_double(std::strtod(second.c_str(), nullptr), record.y))
    finding("a value that is not the one its line holds", line);
}

long read_file(void* fd, char* data, std::size_t size) { return polydump::read_some(*static_cast<int*>(fd), data, size); }

// The records read by the reader itself in blocks of block_size, and whether the list ended well.
bool read_in_blocks(MemoryFile& list, std::size_t block_size, std::vector<rak_record>& records) {
  list.rewind();
  int fd = list.fd();
  const auto reader = std::make_unique<polydump::PointListReader>(read_file, &fd, block_size);
  polydump::PointRecord record;
  polydump::PointListReader::Step step;
  while ((step = reader->next(record)) == polydump::PointListReader::Step::record)
    records.push_back({record.code, record.first, record.second, record.line});
  return step == polydump::PointListReader::Step::end;
}

void check_arrays(const MemoryFile& list, const std::vector<rak_record>& records, bool ended) {
  rak_arrays arrays;
  char message[256];
  if ((rak_load_arrays(list.path(), &arrays, message, sizeof message) == 0) != ended)
    finding("the arrays and the reader disagree on whether this is a list", message);
  int vertices = 0, lists = 0;
  for (const rak_record& r : records) {
    if (r.code == 7) {
      if (ended && arrays.starts[lists] != vertices) finding("a list start that is not where the list starts");
      ++lists;
    } else if (r.code == 0 || r.code == 1) {
      if (ended && (!same_double(arrays.xy[0][vertices], r.x) || !same_double(arrays.xy[1][vertices], r.y)))
        finding("a vertex of the arrays that is not the one read");
      ++vertices;
    }
  }
  if (ended && (arrays.vertices != vertices || arrays.lists != lists)) finding("arrays of the wrong size");
  rak_free_arrays(&arrays);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block_size = 1 + data[0] % 64;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static MemoryFile list;
  list.assign(text);
  // The reader's text ends at the first Ctrl-Z.
  text = text.substr(0, text.find('\x1a'));

  char message[256];
  rak_reader* const reader = rak_open(list.path(), message, sizeof message);
  if (reader == nullptr) finding("a list in memory cannot be opened", message);
  std::vector<rak_record> records;
  rak_record record;
  int status;
  while ((status = rak_read(reader, &record, message, sizeof message)) == 1) {
    if (record.line != records.size() + 1) finding("a record with the wrong line number");
    if (record.code != 0 && record.code != 1 && (record.code < 4 || record.code > 7))
      finding("a record code that is none");
    check_values(text, record);
    records.push_back(record);
  }
  if (rak_read(reader, &record, message, sizeof message) != status) finding("the end is not kept");
  rak_close(reader);
  if (status == -1 && !std::string_view(message).starts_with("line " + std::to_string(records.size() + 1) + " "))
    finding("a wrong list not told at the line after its last record", message);

  std::vector<rak_record> in_blocks;
  if (read_in_blocks(list, block_size, in_blocks) != (status == 0) || in_blocks.size() != records.size())
    finding("the blocks change where the list is found wrong", std::to_string(block_size));
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (in_blocks[i].code != records[i].code || !same_double(in_blocks[i].x, records[i].x) ||
        !same_double(in_blocks[i].y, records[i].y))
      finding("the blocks change a record", std::to_string(i));
  }
  check_arrays(list, records, status == 0);
  return 0;
}
