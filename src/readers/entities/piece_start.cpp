#include "readers/entities/piece_start.h"

#include <limits>
#include <string_view>

#include "numbers/number_text.h"
#include "readers/entities/group_input.h"
#include "text/line_input.h"

namespace polydump {
namespace {

// Most pieces begin within a few lines: small blocks keep the search for tiny pieces cheap.
constexpr std::size_t kSearchBlockSize = 4096;
constexpr std::uint64_t kFileEnd = std::numeric_limits<std::uint64_t>::max();

// A line that the group input would take as a group code.
std::optional<int> code_of(std::string_view line) {
  if (LineInput::is_cut(line)) return std::nullopt;
  const IntegerText code = parse_integer(Group::trimmed(line));
  if (!code.ok) return std::nullopt;
  return code.value;
}

// Whether a group of that code and value line begins an entity of its own.
bool begins_entity(int code, std::string_view value_line) {
  if (code != 0) return false;
  const std::string_view type = Group{Group::Status::group, code, value_line}.value();
  return type != "VERTEX" && type != "SEQEND";
}

}  // namespace

std::optional<std::uint64_t> piece_start(int fd, std::uint64_t from, std::uint64_t to) {
  LineInput lines;
  // From the byte before the piece, so that the line it ends is passed over whole: a line
  // that starts right at from is the piece's first.
  lines.attach_range(fd, from == 0 ? 0 : from - 1, kFileEnd, kSearchBlockSize);
  if (from != 0 && lines.next_line().data() == nullptr) return std::nullopt;

  std::optional<int> code_before;  // the code of the line before, when it lies in the piece
  std::uint64_t code_before_at = 0;
  for (;;) {
    const std::uint64_t at = lines.next_line_offset();
    if (at >= to) return std::nullopt;
    const std::string_view line = lines.next_line();
    if (line.data() == nullptr) return std::nullopt;
    const std::optional<int> code = code_of(line);
    if (!code) {
      if (code_before && begins_entity(*code_before, line)) return code_before_at;
      break;
    }
    code_before = code;
    code_before_at = at;
  }
  for (;;) {
    const std::uint64_t at = lines.next_line_offset();
    if (at >= to) return std::nullopt;
    const std::optional<int> code = code_of(lines.next_line());
    if (!code) return std::nullopt;
    const std::string_view value = lines.next_line();
    if (value.data() == nullptr) return std::nullopt;
    if (begins_entity(*code, value)) return at;
  }
}

}  // namespace polydump
