// A file read as text in blocks: the bytes as they are, up to the end of the file or the first
// Ctrl-Z byte, which ends the text there. The word scan's text input and the line input of the
// entity reader take their blocks from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace polydump {

class TextSource {
 public:
  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd);
  /// Reads the bytes of the regular file open on fd from from up to to, with positioned reads
  /// that leave the descriptor as it is: each thread that reads a piece of one drawing has a
  /// source of its own on the same descriptor. The descriptor is not closed. Once cancelled
  /// holds true, the range ends at the next read: a piece that is not wanted any more stops.
  void attach_range(int fd, std::uint64_t from, std::uint64_t to, const std::atomic<bool>* cancelled = nullptr);
  /// Moves the end of the range on to to: a read that found the range's end reads on, cancelled
  /// or not.
  void extend_range(std::uint64_t to) {
    range_end_ = to;
    cancelled_ = nullptr;
  }
  /// Closes the file (not an attached descriptor).
  void close();
  bool is_open() const { return fd_ >= 0; }

  /// Reads at most size bytes into data: how many were taken, 0 once the text has ended (or,
  /// for a range, reached the range's end).
  std::size_t read(char* data, std::size_t size);

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the text.
  int error() const { return error_; }
  /// Whether the text has ended: the file's end, a Ctrl-Z or a failed read, not the end of a
  /// range.
  bool ended() const { return done_; }

 private:
  int fd_ = -1;
  bool owns_fd_ = false;
  bool done_ = false;
  int error_ = 0;
  bool ranged_ = false;  // positioned reads of a range
  std::uint64_t position_ = 0;
  std::uint64_t range_end_ = 0;
  const std::atomic<bool>* cancelled_ = nullptr;
};

}  // namespace polydump
