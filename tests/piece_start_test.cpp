// Where a piece of a drawing begins its reading, for pieces of many sizes down to a byte: the
// place found from the file in its blocks is the one a reading of the whole text in memory
// finds by the same rule, and in a drawing it is the code line of a group 0 that begins an
// entity of its own. The drawings hold the cases at a piece's start: CR LF line ends, a
// value that looks like a group code, lines longer than the longest kept whole, polylines
// with their vertices and the header's variables.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/entities/piece_start.h"
#include "scratch_files.h"

namespace {

struct Line {
  std::uint64_t offset;
  std::string_view text;  // without its line feed
};

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back({at, text.substr(at, end - at)});
    at = end + 1;
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  return text;
}

// A group code as the drawing's reader takes one: an int, blanks around it, on a line of at
// most 4096 bytes.
bool is_code(std::string_view line) {
  if (line.size() > 4096) return false;
  std::string_view text = trimmed(line);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return std::stoll(std::string(text)) <= (trimmed(line)[0] == '-' ? 2147483648LL : 2147483647LL);
}

bool begins_entity(const Line& code, const Line& value) {
  if (!is_code(code.text) || std::stoll(std::string(trimmed(code.text))) != 0) return false;
  const std::string_view type = value.text.size() > 4096 ? value.text : trimmed(value.text);
  return type != "VERTEX" && type != "SEQEND";
}

// The rule over the whole text's lines: the first line of the piece that is no group code is
// a value; from its group on, the first group 0 that begins an entity.
std::optional<std::uint64_t> expected_start(const std::vector<Line>& lines, std::uint64_t from, std::uint64_t to) {
  std::size_t first = 0;
  while (first < lines.size() && lines[first].offset < from) ++first;
  std::size_t value = first;
  while (value < lines.size() && lines[value].offset < to && is_code(lines[value].text)) ++value;
  if (value == lines.size() || lines[value].offset >= to) return std::nullopt;
  for (std::size_t code = value > first ? value - 1 : value + 1; code + 1 < lines.size(); code += 2) {
    if (lines[code].offset >= to || !is_code(lines[code].text)) return std::nullopt;
    if (begins_entity(lines[code], lines[code + 1])) return lines[code].offset;
  }
  return std::nullopt;
}

std::string polyline_drawing(const std::string& line_end) {
  std::string drawing;
  for (const char* line : {"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "1.5", "20", "2", "0", "ENDSEC",
                           "0", "SECTION", "2", "ENTITIES", "0", "POLYLINE", "8", "HA_6292", "70", "1", "0", "VERTEX",
                           "10", "3", "20", "4", "0", "VERTEX", "10", "0", "20", "70", "0", "SEQEND", " 0", "TEXT",
                           "1", "0", "1", "20", "0", "LWPOLYLINE", "8", "0", "10", "1", "20", "2", "0", "ENDSEC",
                           "0", "EOF"}) {
    drawing += std::string(line) + line_end;
  }
  return drawing;
}

TEST(PieceStart, IsTheRulesPlaceAndBeginsAnEntityForPiecesOfEverySize) {
  const std::string long_value(5000, 'x');
  const std::string drawings[] = {
      polyline_drawing("\n"),
      polyline_drawing("\r\n"),
      // A long value, and a code line that is too long to be one.
      "0\nSECTION\n2\nENTITIES\n999\n" + long_value + "\n0\nLINE\n8\n" + long_value + "\n0\nPOLYLINE\n" +
          std::string(4100, ' ') + "0\nLINE\n0\nEOF\n",
      file_text(POLYDUMP_EXAMPLES "/map1.dxf"),
      file_text(POLYDUMP_TESTDATA "/ezdxf-small_r13.dxf"),
  };
  ScratchFiles files("piece-start");
  for (const std::string& drawing : drawings) {
    files.write_drawing(drawing);
    const int fd = open(files.drawing().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const std::vector<Line> lines = lines_of(drawing);
    for (const std::uint64_t size : {1, 2, 3, 7, 64, 1000}) {
      for (std::uint64_t from = 0; from < drawing.size(); from += size) {
        const std::uint64_t to = std::min<std::uint64_t>(from + size, drawing.size());
        SCOPED_TRACE(testing::Message() << "piece " << from << " to " << to << " of " << drawing.size() << " bytes");
        const std::optional<std::uint64_t> start = polydump::piece_start(fd, from, to);
        ASSERT_EQ(start, expected_start(lines, from, to));
        if (!start) continue;
        EXPECT_GE(*start, from);
        EXPECT_LT(*start, to);
        // In these drawings every even line is a group code.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.offset == *start; });
        EXPECT_EQ((line - lines.begin()) % 2, 0);
      }
    }
    close(fd);
  }
}

}  // namespace
