// A file read as text in blocks: the bytes as they are, up to the end of the file or the first
// Ctrl-Z byte, which ends the text there. The word scan's text input and the line input of the
// entity reader and the point-list reader take their blocks from it.
#pragma once

#include <cstddef>

namespace polydump {

class TextSource {
 public:
  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd);
  /// Closes the file (not an attached descriptor).
  void close();
  bool is_open() const { return fd_ >= 0; }

  /// Reads at most size bytes into data: how many were taken, 0 once the text has ended.
  std::size_t read(char* data, std::size_t size);

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the text.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  bool owns_fd_ = false;
  bool done_ = false;
  int error_ = 0;
};

}  // namespace polydump
