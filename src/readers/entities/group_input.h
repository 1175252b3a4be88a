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
  // The value, without the spaces around it. A line longer than GroupInput::kMaxLine bytes
  // is cut: value holds its first kMaxLine bytes as they stand and whole is false.
  std::string_view value;
  bool whole;
  std::uint64_t line;  // the line of the group code, from 1; its value is on the next
};

class GroupInput {
 public:
  static constexpr std::size_t kDefaultBlockSize = LineInput::kDefaultBlockSize;
  // The longest line kept whole; a name to look for must be shorter.
  static constexpr std::size_t kMaxLine = LineInput::kMaxLine;

  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path, std::size_t block_size = kDefaultBlockSize);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd, std::size_t block_size = kDefaultBlockSize);
  /// Closes the file (not an attached descriptor).
  void close() { lines_.close(); }

  /// The next group. Its value stays valid until the next call.
  Group next();

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the input.
  int read_error() const { return lines_.read_error(); }

 private:
  LineInput lines_;
  std::uint64_t groups_ = 0;
};

}  // namespace polydump
