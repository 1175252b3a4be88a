/*
 * Reads a descriptor's bytes in blocks, either on from its current place or by positioned reads
 * within a byte range, and ends the text at the first Ctrl-Z. Once done_ is set by the file's end,
 * a failed read or a Ctrl-Z, every later read gives 0; reaching a range's end does not set it, so
 * extend_range lets reads go on. Each byte read is added to one counter shared by the whole
 * process.
 */
#include "text/text_source.h"

#include <cerrno>
#include <cstring>

#include "platform/system_file.h"
#include "text/bytes_read.h"

namespace polydump {
namespace {

constexpr char kEndOfText = 0x1A;  // Ctrl-Z

}  // namespace

bool TextSource::open(const char* path) {
  const int fd = open_for_reading(path);
  if (fd < 0) return false;
  attach(fd);
  // Set after attach, which clears it.
  owns_fd_ = true;
  return true;
}

void TextSource::attach(int fd) {
  use_binary_mode(fd);
  fd_ = fd;
  owns_fd_ = false;
  done_ = false;
  error_ = 0;
  ranged_ = false;
}

void TextSource::attach_range(int fd, std::uint64_t from, std::uint64_t to, const std::atomic<bool>* cancelled) {
  fd_ = fd;
  owns_fd_ = false;
  done_ = false;
  error_ = 0;
  ranged_ = true;
  position_ = from;
  range_end_ = to;
  cancelled_ = cancelled;
}

void TextSource::close() {
  if (owns_fd_) close_file(fd_);
  fd_ = -1;
  owns_fd_ = false;
}

std::atomic<std::uint64_t>& bytes_read() {
  static std::atomic<std::uint64_t> count{0};
  return count;
}

std::size_t TextSource::read(char* data, std::size_t size) {
  if (done_) return 0;
  long n;
  if (ranged_) {
    if (position_ >= range_end_ || (cancelled_ != nullptr && cancelled_->load(std::memory_order_relaxed))) return 0;
    if (size > range_end_ - position_) size = static_cast<std::size_t>(range_end_ - position_);
    n = read_some_at(fd_, data, size, position_);
    if (n > 0) position_ += static_cast<std::uint64_t>(n);
  } else {
    n = read_some(fd_, data, size);
  }
  if (n <= 0) {
    if (n < 0) error_ = errno;
    done_ = true;
    return 0;
  }
  const std::size_t taken = static_cast<std::size_t>(n);
  bytes_read().fetch_add(taken, std::memory_order_relaxed);
  // A 10-byte read with Ctrl-Z at index 4 gives 4 bytes, while the counter above still grew by all
  // 10.
  if (const void* stop = std::memchr(data, kEndOfText, taken)) {
    done_ = true;
    return static_cast<std::size_t>(static_cast<const char*>(stop) - data);
  }
  return taken;
}

}  // namespace polydump
