#include "readers/entities/group_input.h"

#include <cerrno>
#include <cstring>

#include "numbers/number_text.h"
#include "platform/system_file.h"

namespace polydump {
namespace {

constexpr char kEndOfText = 0x1A;  // Ctrl-Z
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
  const int fd = open_for_reading(path);
  if (fd < 0) return false;
  attach(fd, block_size);
  owns_fd_ = true;
  return true;
}

void GroupInput::attach(int fd, std::size_t block_size) {
  use_binary_mode(fd);
  fd_ = fd;
  owns_fd_ = false;
  source_done_ = false;
  error_ = 0;
  block_size_ = block_size;
  // A partial line of up to kMaxLine bytes moves to the start before the next block.
  buffer_.assign(kMaxLine + block_size, '\0');
  pos_ = end_ = 0;
  groups_ = 0;
}

void GroupInput::close() {
  if (owns_fd_) close_file(fd_);
  fd_ = -1;
  owns_fd_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

bool GroupInput::fill(std::size_t keep) {
  if (source_done_) return false;
  const std::size_t kept = end_ - keep;
  std::memmove(buffer_.data(), buffer_.data() + keep, kept);
  pos_ -= keep;
  end_ = kept;
  const long n = read_some(fd_, buffer_.data() + kept, buffer_.size() - kept);
  if (n <= 0) {
    if (n < 0) error_ = errno;
    source_done_ = true;
    return false;
  }
  const std::size_t added = static_cast<std::size_t>(n);
  if (const void* stop = std::memchr(buffer_.data() + kept, kEndOfText, added)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
    source_done_ = true;
    return end_ > kept;
  }
  end_ = kept + added;
  return true;
}

bool GroupInput::next_line(Line& line) {
  for (;;) {
    const char* const start = buffer_.data() + pos_;
    if (const void* found = std::memchr(start, '\n', end_ - pos_)) {
      const char* const stop = static_cast<const char*>(found);
      line = {std::string_view(start, static_cast<std::size_t>(stop - start)), true};
      pos_ = static_cast<std::size_t>(stop - buffer_.data()) + 1;
      return true;
    }
    if (end_ - pos_ > kMaxLine) {
      std::memcpy(cut_line_, start, kMaxLine);
      line = {std::string_view(cut_line_, kMaxLine), false};
      pos_ += kMaxLine;
      skip_rest_of_line();
      return true;
    }
    if (!fill(pos_)) {
      // The last line of a drawing that does not end with a line feed.
      if (pos_ == end_) return false;
      line = {std::string_view(buffer_.data() + pos_, end_ - pos_), true};
      pos_ = end_;
      return true;
    }
  }
}

void GroupInput::skip_rest_of_line() {
  for (;;) {
    if (const void* found = std::memchr(buffer_.data() + pos_, '\n', end_ - pos_)) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) + 1;
      return;
    }
    pos_ = end_;
    if (!fill(pos_)) return;
  }
}

Group GroupInput::next() {
  Line code_line;
  if (!next_line(code_line)) return {Group::Status::end, 0, {}, true, 2 * groups_ + 1};
  ++groups_;
  const std::uint64_t line = 2 * groups_ - 1;
  if (groups_ == 1 && trimmed(code_line.text) == kBinarySentinel)
    return {Group::Status::binary, 0, {}, true, line};
  int code = 0;
  if (!code_line.whole || !read_code(trimmed(code_line.text), code))
    return {Group::Status::code_invalid, 0, {}, true, line};
  Line value_line;
  if (!next_line(value_line)) return {Group::Status::value_missing, code, {}, true, line};
  // A cut value keeps its kMaxLine bytes as they are, so that it is longer than any name it
  // could be taken for.
  const std::string_view value = value_line.whole ? trimmed(value_line.text) : value_line.text;
  return {Group::Status::group, code, value, value_line.whole, line};
}

}  // namespace polydump
