// A text file taken line by line, read in large blocks and handed out in place. The
// point-list reader reads its file through it; the DXF group input has a line reading of its
// own, tuned to the drawing's many short lines.
//
// A line ends at a line feed, which is not part of it; a carriage return before it is. The
// first Ctrl-Z byte ends the text, as the end of the file does.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace polydump {

struct Line {
  // The line as it stands, without its line feed. A line longer than LineInput::kMaxLine
  // bytes is cut: text holds its first kMaxLine bytes, whole is false and the rest is passed.
  std::string_view text;
  bool whole;
  bool terminated;  // a line feed ended it; only the last line of a text may lack one
};

class LineInput {
 public:
  // 256 KiB blocks keep the read calls few and the program small, as for the drawings.
  static constexpr std::size_t kDefaultBlockSize = std::size_t{256} << 10;
  // The longest line kept whole, its carriage return included: far more than the longest
  // record. Longer lines are cut, so that the memory stays the same whatever the text holds.
  static constexpr std::size_t kMaxLine = 4096;

  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path, std::size_t block_size = kDefaultBlockSize);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd, std::size_t block_size = kDefaultBlockSize);
  /// Closes the file (not an attached descriptor).
  void close();

  /// The next line; false at the end of the text. The line stays valid until the next call.
  bool next_line(Line& line);

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the text.
  int read_error() const { return error_; }

 private:
  // Reads the next block after the bytes from keep on, which move to the start; false when
  // the text has ended.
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
  char cut_line_[kMaxLine];  // the kept start of a line that is too long
};

}  // namespace polydump
