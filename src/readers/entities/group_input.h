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
  // The value, without the spaces around it. A line longer than GroupInput::kMaxLine bytes
  // is cut: value holds its first kMaxLine bytes as they stand and whole is false.
  std::string_view value;
  bool whole;
  std::uint64_t line;  // the line of the group code, from 1; its value is on the next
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
  struct Line {
    std::string_view text;  // as it stands, its line feed and any carriage return left out
    bool whole;
  };
  // The next line; false at the end of the drawing.
  bool next_line(Line& line);
  // Reads the next block after the bytes from keep on, which move to the start; false when
  // the drawing has ended.
  bool fill(std::size_t keep);
  // Passes over the rest of a line too long to keep.
  void skip_rest_of_line();

  int fd_ = -1;
  bool owns_fd_ = false;
  bool source_done_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t block_size_ = kDefaultBlockSize;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t groups_ = 0;
  char cut_line_[kMaxLine];  // the kept start of a line that is too long
};

}  // namespace polydump
