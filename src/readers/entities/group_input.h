// A drawing as ASCII DXF groups: a group-code line and a value line, read in large blocks
// and taken in place. The entity reader takes the drawing through it.
//
// A line ends at a line feed; spaces, tabs and carriage returns around its text are not part
// of it, so "  8\r\n" is the code 8. The first Ctrl-Z byte ends the drawing, as the end of the
// file does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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
  // The value line as it stands, without its line feed. A line longer than
  // GroupInput::kMaxLine bytes is cut: text holds its first kMaxLine bytes and whole is false.
  // A whole value has kNumberReadAhead bytes readable from its start, for parse_number_in_place.
  std::string_view text;
  bool whole;
  std::uint64_t line;  // the line of the group code, from 1; its value is on the next

  /// The value without the spaces, tabs and carriage returns around it. A cut value keeps
  /// its kMaxLine bytes as they stand, so that it is longer than any name it could be taken
  /// for. Most values are never looked at, so this is worked out only when asked.
  std::string_view value() const { return whole ? trimmed(text) : text; }

  static constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  static constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
  }
};

class GroupInput {
 public:
  // 256 KiB blocks keep the read calls few and the program small, as for the word scan.
  static constexpr std::size_t kDefaultBlockSize = std::size_t{256} << 10;

  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path, std::size_t block_size = kDefaultBlockSize);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd, std::size_t block_size = kDefaultBlockSize);
  /// Closes the file (not an attached descriptor).
  void close();

  /// The next group. Its value stays valid until the next call.
  Group next();

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the input.
  int read_error() const { return error_; }

  // The longest line kept whole, its carriage return included. DXF strings hold at most 2049
  // characters; longer lines are cut, so that the memory stays the same whatever the drawing
  // holds. A name to look for must therefore be shorter.
  static constexpr std::size_t kMaxLine = 4096;

 private:
  // The next line as it stands, its line feed left out; a null view at the end of the
  // drawing. A line too long to keep comes cut, with cut_ set.
  std::string_view next_line();
  // The line from pos_ to the line feed at stop, cut when too long.
  std::string_view line_to(std::size_t stop);
  // next_line when the line's end is not in the block yet: the block moves on, or the line
  // is cut.
  std::string_view next_line_across_blocks();
  // Reads the next block after the bytes from keep on, which move to the start; false when
  // the drawing has ended.
  bool fill(std::size_t keep);
  // Passes over the rest of a line too long to keep.
  void skip_rest_of_line();
  // The line feeds among the 64 bytes from base on and before end_, a bit each.
  std::uint64_t line_feeds(std::size_t base) const;
  // Where the next line feed from pos_ on stands; end_ when none does before it.
  std::size_t next_line_feed();

  // The group codes met so far by the bytes of their lines: a drawing spells its few dozen
  // codes the same way every time, so most code lines are one look-up.
  class CodeCache {
   public:
    /// The code on line (16 bytes readable from its start); false when it is no integer.
    bool read(std::string_view line, int& code);

   private:
    static constexpr int kSlotBits = 8;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    struct Slot {
      std::uint64_t key = 0;  // no line has key 0: the key holds the line's length
      int code = 0;
    };
    Slot slots_[kSlots];
  };

  CodeCache codes_;
  int fd_ = -1;
  bool owns_fd_ = false;
  bool source_done_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t block_size_ = kDefaultBlockSize;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  // The line feeds of the 64 bytes from chunk_ on that lie at or after pos_: lines are found
  // by taking bits off this mask, a few instructions a line instead of a search from each.
  std::size_t chunk_ = 0;
  std::uint64_t feeds_ = 0;
  std::uint64_t groups_ = 0;
  bool cut_ = false;         // the last line was too long and is cut
  char cut_line_[kMaxLine];  // the kept start of that line
};

}  // namespace polydump
