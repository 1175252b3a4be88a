#include "readers/entities/group_input.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "numbers/number_text.h"
#include "platform/system_file.h"
#include "platform/sixteen_bytes.h"

namespace polydump {
namespace {

constexpr char kEndOfText = 0x1A;  // Ctrl-Z
// What a binary DXF file starts with, on a line of its own.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

// The line-feed masks are built 64 bytes at a time, which may read past the block's end; the
// room kept after it also lets numbers be read in place.
constexpr std::size_t kChunk = 64;
static_assert(kChunk >= kNumberReadAhead);

// Which of the first bytes at p are digits and which are blanks, a bit each, limited to the
// first size bytes; size is at most 16 and p has 16 bytes readable.
struct CodeBytes {
  std::uint32_t digits, blanks, all;
};

CodeBytes classify_code_bytes(const char* p, std::size_t size) {
  namespace sixteen = sixteen_bytes;
  const std::uint32_t all = (std::uint32_t{1} << size) - 1;
  const std::uint32_t digits = sixteen::digits(p);
  const std::uint32_t blanks = sixteen::equal(p, ' ') | sixteen::equal(p, '\t') | sixteen::equal(p, '\r');
  return {digits & all, blanks & all, all};
}

// The group code: nearly always one to four digits with blanks around them, read here without
// a branch on their number or place; any other integer form goes the long way. Out of the int
// range it is no group code.
bool read_code(std::string_view line, int& code) {
  if (line.size() <= sixteen_bytes::kWidth) {
    const CodeBytes bytes = classify_code_bytes(line.data(), line.size());
    const int first = std::countr_zero(bytes.digits | (std::uint32_t{1} << 31));
    const std::uint32_t run = bytes.digits >> first;
    const int count = std::bit_width(run);
    // One run of one to four digits, blanks everywhere else.
    if (count >= 1 && count <= 4 && (run & (run + 1)) == 0 && (bytes.digits | bytes.blanks) == bytes.all) {
      std::uint32_t word;
      std::memcpy(&word, line.data() + first, sizeof word);
      // The digits' low halves, right-aligned in the word, the first digit in the lowest
      // byte; two multiplications combine them into the number.
      word = (word & 0x0F0F0F0F) << (8 * (4 - count));
      word = ((word * 10) + (word >> 8)) & 0x00FF00FF;
      code = static_cast<int>(((word * 100) + (word >> 16)) & 0xFFFF);
      return true;
    }
  }
  const IntegerText integer = parse_integer(Group::trimmed(line));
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
  buffer_.assign(kMaxLine + block_size + kChunk, '\0');
  pos_ = end_ = chunk_ = 0;
  feeds_ = 0;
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
  // The bytes kept hold no line feed: the masks go on from the new bytes.
  chunk_ = end_;
  feeds_ = 0;
  if (source_done_) return false;
  const std::size_t kept = end_ - keep;
  std::memmove(buffer_.data(), buffer_.data() + keep, kept);
  pos_ -= keep;
  end_ = chunk_ = kept;
  const long n = read_some(fd_, buffer_.data() + kept, buffer_.size() - kChunk - kept);
  if (n <= 0) {
    if (n < 0) error_ = errno;
    source_done_ = true;
    return false;
  }
  end_ = kept + static_cast<std::size_t>(n);
  if (const void* stop = std::memchr(buffer_.data() + kept, kEndOfText, end_ - kept)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
    source_done_ = true;
  }
  feeds_ = line_feeds(chunk_);
  return end_ > kept;
}

bool GroupInput::CodeCache::read(std::string_view line, int& code) {
  // The key: the line's bytes, at most seven of them, and its length in the top byte.
  constexpr std::size_t kKeyBytes = 7;
  if (line.size() > kKeyBytes) return read_code(line, code);
  std::uint64_t bytes;
  std::memcpy(&bytes, line.data(), sizeof bytes);
  const std::uint64_t kept = (std::uint64_t{1} << (8 * line.size())) - 1;
  const std::uint64_t key = (bytes & kept) | std::uint64_t{line.size() + 1} << 56;
  Slot& slot = slots_[(key * 0x9E3779B97F4A7C15) >> (64 - kSlotBits)];
  if (slot.key == key) {
    code = slot.code;
    return true;
  }
  if (!read_code(line, code)) return false;
  slot = {key, code};
  return true;
}

std::uint64_t GroupInput::line_feeds(std::size_t base) const {
  const char* const bytes = buffer_.data() + base;
  std::uint64_t feeds = 0;
  for (std::size_t i = 0; i < kChunk; i += sixteen_bytes::kWidth)
    feeds |= std::uint64_t{sixteen_bytes::equal(bytes + i, '\n')} << i;
  if (end_ - base < kChunk) feeds &= (std::uint64_t{1} << (end_ - base)) - 1;
  return feeds;
}

inline std::size_t GroupInput::next_line_feed() {
  while (feeds_ == 0) {
    if (end_ - chunk_ <= kChunk) {
      chunk_ = end_;
      return end_;
    }
    chunk_ += kChunk;
    feeds_ = line_feeds(chunk_);
  }
  const std::size_t at = chunk_ + static_cast<std::size_t>(std::countr_zero(feeds_));
  feeds_ &= feeds_ - 1;
  return at;
}

inline std::string_view GroupInput::line_to(std::size_t stop) {
  const std::string_view line(buffer_.data() + pos_, stop - pos_);
  pos_ = stop + 1;
  if (line.size() <= kMaxLine) return line;
  cut_ = true;
  return line.substr(0, kMaxLine);
}

inline std::string_view GroupInput::next_line() {
  if (const std::size_t stop = next_line_feed(); stop < end_) return line_to(stop);
  return next_line_across_blocks();
}

std::string_view GroupInput::next_line_across_blocks() {
  for (;;) {
    if (end_ - pos_ > kMaxLine) {
      // The line's end is not even in the block: its start is kept aside while the rest of it
      // is passed over.
      std::memcpy(cut_line_, buffer_.data() + pos_, kMaxLine);
      cut_ = true;
      pos_ += kMaxLine;
      skip_rest_of_line();
      return std::string_view(cut_line_, kMaxLine);
    }
    if (!fill(pos_)) {
      // The last line of a drawing that does not end with a line feed.
      if (pos_ == end_) return {};
      const std::string_view line(buffer_.data() + pos_, end_ - pos_);
      pos_ = end_;
      return line;
    }
    if (const std::size_t stop = next_line_feed(); stop < end_) return line_to(stop);
  }
}

void GroupInput::skip_rest_of_line() {
  for (;;) {
    if (const void* found = std::memchr(buffer_.data() + pos_, '\n', end_ - pos_)) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) + 1;
      chunk_ = pos_;
      feeds_ = line_feeds(chunk_);
      return;
    }
    pos_ = end_;
    if (!fill(pos_)) return;
  }
}

Group GroupInput::next() {
  cut_ = false;
  const std::string_view code_line = next_line();
  if (code_line.data() == nullptr) return {Group::Status::end, 0, {}, true, 2 * groups_ + 1};
  ++groups_;
  const std::uint64_t line = 2 * groups_ - 1;
  if (groups_ == 1 && Group::trimmed(code_line) == kBinarySentinel) return {Group::Status::binary, 0, {}, true, line};
  int code = 0;
  if (cut_ || !codes_.read(code_line, code)) return {Group::Status::code_invalid, 0, {}, true, line};
  const std::string_view value_line = next_line();
  if (value_line.data() == nullptr) return {Group::Status::value_missing, code, {}, true, line};
  return {Group::Status::group, code, value_line, !cut_, line};
}

}  // namespace polydump
