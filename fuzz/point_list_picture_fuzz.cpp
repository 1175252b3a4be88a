// Fuzzes the point-list reader and the picture. The input's first byte picks a block size, the
// rest is the point list. Read in blocks of that size and in one block, it must give the same
// records and stop at the same line; its picture must be a whole SVG file with no infinity or
// NAN in it, whose lines all lie within its view box.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "memory_file.h"
#include "picture/svg_picture.h"
#include "picture_reading.h"
#include "platform/system_file.h"
#include "rak/point_list_reader.h"

namespace {

struct Record {
  int code;
  double first, second;
};

// What a reading gave: every record, and where and why it stopped.
struct Reading {
  std::vector<Record> records;
  polydump::PointListReader::Step step;
  std::uint64_t line;
  std::string_view what;
};

bool same_double(double a, double b) {
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

long read_file(void* fd, char* data, std::size_t size) { return polydump::read_some(*static_cast<int*>(fd), data, size); }

// Reads list in blocks of block_size, showing each record to the picture when there is one.
Reading read(MemoryFile& list, std::size_t block_size, polydump::SvgPicture* picture) {
  list.rewind();
  int fd = list.fd();
  const auto reader = std::make_unique<polydump::PointListReader>(read_file, &fd, block_size);
  Reading reading;
  polydump::PointRecord record;
  while ((reading.step = reader->next(record)) == polydump::PointListReader::Step::record) {
    reading.records.push_back({record.code, record.first, record.second});
    if (picture) picture->record(record.code, record.first, record.second);
  }
  reading.line = reader->line();
  reading.what = reader->what();
  return reading;
}

void check_picture(const std::string& svg) {
  if (!svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ") || !svg.ends_with("</g>\n</svg>\n"))
    finding("the picture is not a whole SVG file", svg);
  if (svg.find("inf") != std::string::npos || svg.find("nan") != std::string::npos)
    finding("a value that is not finite reached the picture", svg);
  const picture_reading::Picture picture = picture_reading::read_picture(svg);
  const auto& view = picture.view;
  if (!(view[2] > 0 && view[3] > 0)) finding("the view box is empty", svg);
  for (const auto& line : picture.lines) {
    if (line.size() < 2) finding("a line without a move", svg);
    for (const picture_reading::Point& p : line) {
      if (!(p.x >= view[0] && p.x <= view[0] + view[2] && p.y >= view[1] && p.y <= view[1] + view[3]))
        finding("a point outside the view box", svg);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block_size = 1 + data[0] % 64;
  static MemoryFile list, picture_file;
  list.assign(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  polydump::SvgPicture picture;
  picture_file.assign({});
  picture.attach(picture_file.fd(), "list.rak", {});
  const Reading in_blocks = read(list, block_size, &picture);
  if (!picture.close()) finding("the picture could not be written");
  const Reading whole = read(list, polydump::PointListReader::kBlockSize, nullptr);

  if (in_blocks.step != whole.step || in_blocks.line != whole.line || in_blocks.what != whole.what ||
      in_blocks.records.size() != whole.records.size())
    finding("the blocks change where the list is found wrong", std::to_string(block_size));
  for (std::size_t i = 0; i < whole.records.size(); ++i) {
    const Record& a = in_blocks.records[i];
    const Record& b = whole.records[i];
    if (a.code != b.code || !same_double(a.first, b.first) || !same_double(a.second, b.second))
      finding("the blocks change a record", std::to_string(i));
  }
  check_picture(picture_file.contents());
  return 0;
}
