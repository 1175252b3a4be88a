// A drawing as ASCII DXF groups: a group-code line and a value line, taken in place from the
// line input. The entity reader takes the drawing through it.
//
// Spaces, tabs and carriage returns around a line's text are not part of it, so "  8\r\n" is
// the code 8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "text/line_input.h"

namespace polydump {

struct Group {
  enum class Status {
    group,          // code and value hold the next group
    end,            // the drawing ended before a group-code line
    code_invalid,   // the group-code line is not an integer
    value_missing,  // the drawing ended after the group-code line
    binary,         // the drawing is a binary DXF file
  };
  Status status;
  int code;
  // The value line as it stands, without its line feed; a line longer than
  // GroupInput::kMaxLine bytes comes cut (see LineInput). A whole value has kNumberReadAhead
  // bytes readable from its start, for parse_number_in_place.
  std::string_view text;

  bool whole() const { return !LineInput::is_cut(text); }
  /// The value without the spaces, tabs and carriage returns around it. A cut value keeps
  /// its bytes as they stand, so that it is longer than any name it could be taken for. Most
  /// values are never looked at, so this is worked out only when asked.
  std::string_view value() const { return whole() ? trimmed(text) : text; }

  static constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  static constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
  }
};

// A set of group codes: those a reader stops at while it passes over the others. Codes out of
// the range of DXF's (0 to 1071) are in every set.
class GroupCodes {
 public:
  constexpr GroupCodes(std::initializer_list<int> codes) {
    for (const int code : codes) words_[code / 64] |= std::uint64_t{1} << (code % 64);
  }
  constexpr bool has(int code) const {
    return code < 0 || code >= kCodes || ((words_[code / 64] >> (code % 64)) & 1) != 0;
  }

 private:
  static constexpr int kCodes = 1088;
  std::uint64_t words_[kCodes / 64] = {};
};

class GroupInput {
 public:
  static constexpr std::size_t kDefaultBlockSize = LineInput::kDefaultBlockSize;
  static constexpr std::size_t kMaxLine = LineInput::kMaxLine;

  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path, std::size_t block_size = kDefaultBlockSize) {
    groups_ = lines_before_ = 0;
    return lines_.open(path, block_size);
  }
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd, std::size_t block_size = kDefaultBlockSize) {
    lines_.attach(fd, block_size);
    groups_ = lines_before_ = 0;
  }
  /// Reads the groups of the bytes from from up to to of the regular file open on fd (see
  /// LineInput::attach_range), the line at from counted as line lines_before + 1; the range
  /// ends early once cancelled holds true.
  void attach_range(int fd, std::uint64_t from, std::uint64_t to, std::uint64_t lines_before,
                    std::size_t block_size = kDefaultBlockSize, const std::atomic<bool>* cancelled = nullptr) {
    lines_.attach_range(fd, from, to, block_size, cancelled);
    groups_ = 0;
    lines_before_ = lines_before;
  }
  /// Moves the end of the range on to to, so that the groups go on after it, cancelled or not.
  void extend_range(std::uint64_t to) { lines_.extend_range(to); }
  /// Whether the input ended at the end of its range and the drawing goes on after it: an end
  /// or a missing value that next() gave was not the drawing's.
  bool range_ended() const { return !lines_.text_ended(); }
  /// Closes the file (not an attached descriptor).
  void close() { lines_.close(); }

  /// The next group. Its value stays valid until the next call. Always inlined: it is the
  /// reader's loop.
  [[gnu::always_inline]] Group next();
  /// Passes over the groups from here up to the next one whose code is one of stops, which
  /// next() gives then: the groups a reader would pass over unseen need not be handed to it
  /// one by one. Stops earlier where next() alone knows what to do: at the end of the block, at
  /// a code line of a spelling not met yet.
  [[gnu::always_inline]] void pass_over(const GroupCodes& stops);
  /// After next() found a group's value missing at the end of the range and the range was
  /// extended: the group, its value read now. Never inlined, so that the reader's loop takes
  /// in the line input of next() alone.
  [[gnu::noinline]] Group resume();

  /// The line of the last group's code, from 1; its value is on the next.
  std::uint64_t code_line() const { return lines_before_ + 2 * groups_ - 1; }
  /// The lines of the groups read so far.
  std::uint64_t lines_read() const { return 2 * groups_; }

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the input.
  int read_error() const { return lines_.read_error(); }

 private:
  // The group codes met so far by the bytes of their lines: a drawing spells its few dozen
  // codes the same way every time, so most code lines are one look-up.
  class CodeCache {
   public:
    /// The code on line (16 bytes readable from its start); false when it is no integer.
    bool read(std::string_view line, int& code);
    /// The code on line when its spelling was read before; false when it was not.
    [[gnu::always_inline]] bool known(std::string_view line, int& code) const {
      if (line.size() > kKeyBytes) return false;
      const Slot& slot = slots_[slot_of(key_of(line))];
      code = slot.code;
      return slot.key == key_of(line);
    }

   private:
    // The key: the line's bytes, at most seven of them, and its length in the top byte.
    static constexpr std::size_t kKeyBytes = 7;
    static std::uint64_t key_of(std::string_view line) {
      std::uint64_t bytes;
      std::memcpy(&bytes, line.data(), sizeof bytes);
      const std::uint64_t kept = (std::uint64_t{1} << (8 * line.size())) - 1;
      return (bytes & kept) | std::uint64_t{line.size() + 1} << 56;
    }
    static std::size_t slot_of(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15) >> (64 - kSlotBits); }
    static constexpr int kSlotBits = 8;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    struct Slot {
      std::uint64_t key = 0;  // no line has key 0: the key holds the line's length
      int code = 0;
    };
    Slot slots_[kSlots];
  };

  // What a binary DXF file starts with, on a line of its own.
  static constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

  LineInput lines_;
  CodeCache codes_;
  std::uint64_t groups_ = 0;
  std::uint64_t lines_before_ = 0;  // the lines of the drawing before the range
  int code_waiting_ = 0;  // the code of a group whose value line lay beyond the range
};

// Every group passes here: defined where the reader's loop can take it in.
inline Group GroupInput::next() {
  // A group-code line longer than a kept line is no integer: what follows it is not read.
  const std::string_view code_line = lines_.next_line(LineInput::LongLine::left);
  if (code_line.data() == nullptr) return {Group::Status::end, 0, {}};
  ++groups_;
  if (groups_ == 1 && Group::trimmed(code_line) == kBinarySentinel) return {Group::Status::binary, 0, {}};
  int code = 0;
  if (LineInput::is_cut(code_line) || !codes_.read(code_line, code)) return {Group::Status::code_invalid, 0, {}};
  const std::string_view value_line = lines_.next_line();
  if (value_line.data() == nullptr) {
    code_waiting_ = code;
    return {Group::Status::value_missing, code, {}};
  }
  return {Group::Status::group, code, value_line};
}

inline void GroupInput::pass_over(const GroupCodes& stops) {
  for (;;) {
    const LineInput::Place place = lines_.place();
    const std::string_view code_line = lines_.next_line_in_block();
    int code = 0;
    if (code_line.data() == nullptr || !codes_.known(code_line, code) || stops.has(code) ||
        lines_.next_line_in_block().data() == nullptr) {
      lines_.back_to(place);
      return;
    }
    ++groups_;
  }
}

}  // namespace polydump
