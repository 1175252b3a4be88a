#include "readers/entities/group_input.h"

#include "numbers/number_text.h"

namespace polydump {
namespace {

// What a binary DXF file starts with, on a line of its own.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The group code: nearly always one to four digits, right-aligned or not; any other integer
// form goes the long way. Out of the int range it is no group code.
bool read_code(std::string_view text, int& code) {
  if (!text.empty() && text.size() <= 4) {
    int value = 0;
    bool digits = true;
    for (const char c : text) {
      digits &= c >= '0' && c <= '9';
      value = value * 10 + (c - '0');
    }
    if (digits) {
      code = value;
      return true;
    }
  }
  const IntegerText integer = parse_integer(text);
  code = integer.value;
  return integer.ok;
}

}  // namespace

bool GroupInput::open(const char* path, std::size_t block_size) {
  groups_ = 0;
  return lines_.open(path, block_size);
}

void GroupInput::attach(int fd, std::size_t block_size) {
  groups_ = 0;
  lines_.attach(fd, block_size);
}

Group GroupInput::next() {
  Line code_line;
  if (!lines_.next_line(code_line)) return {Group::Status::end, 0, {}, true, 2 * groups_ + 1};
  ++groups_;
  const std::uint64_t line = 2 * groups_ - 1;
  if (groups_ == 1 && trimmed(code_line.text) == kBinarySentinel)
    return {Group::Status::binary, 0, {}, true, line};
  int code = 0;
  if (!code_line.whole || !read_code(trimmed(code_line.text), code))
    return {Group::Status::code_invalid, 0, {}, true, line};
  Line value_line;
  if (!lines_.next_line(value_line)) return {Group::Status::value_missing, code, {}, true, line};
  // A cut value keeps its kMaxLine bytes as they are, so that it is longer than any name it
  // could be taken for.
  const std::string_view value = value_line.whole ? trimmed(value_line.text) : value_line.text;
  return {Group::Status::group, code, value, value_line.whole, line};
}

}  // namespace polydump
