#include "text/line_input.h"

#include <cerrno>
#include <cstring>

#include "platform/system_file.h"

namespace polydump {
namespace {

constexpr char kEndOfText = 0x1A;  // Ctrl-Z

}  // namespace

bool LineInput::open(const char* path, std::size_t block_size) {
  const int fd = open_for_reading(path);
  if (fd < 0) return false;
  attach(fd, block_size);
  owns_fd_ = true;
  return true;
}

void LineInput::attach(int fd, std::size_t block_size) {
  use_binary_mode(fd);
  fd_ = fd;
  owns_fd_ = false;
  source_done_ = false;
  error_ = 0;
  block_size_ = block_size;
  // A partial line of up to kMaxLine bytes moves to the start before the next block.
  buffer_.assign(kMaxLine + block_size, '\0');
  pos_ = end_ = 0;
}

void LineInput::close() {
  if (owns_fd_) close_file(fd_);
  fd_ = -1;
  owns_fd_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

bool LineInput::fill(std::size_t keep) {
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

bool LineInput::next_line(Line& line) {
  for (;;) {
    const char* const start = buffer_.data() + pos_;
    if (const void* found = std::memchr(start, '\n', end_ - pos_)) {
      const char* const stop = static_cast<const char*>(found);
      line = {std::string_view(start, static_cast<std::size_t>(stop - start)), true, true};
      pos_ = static_cast<std::size_t>(stop - buffer_.data()) + 1;
      return true;
    }
    if (end_ - pos_ > kMaxLine) {
      std::memcpy(cut_line_, start, kMaxLine);
      line = {std::string_view(cut_line_, kMaxLine), false, true};
      pos_ += kMaxLine;
      skip_rest_of_line();
      return true;
    }
    if (!fill(pos_)) {
      if (pos_ == end_) return false;
      line = {std::string_view(buffer_.data() + pos_, end_ - pos_), true, false};
      pos_ = end_;
      return true;
    }
  }
}

void LineInput::skip_rest_of_line() {
  for (;;) {
    if (const void* found = std::memchr(buffer_.data() + pos_, '\n', end_ - pos_)) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) + 1;
      return;
    }
    pos_ = end_;
    if (!fill(pos_)) return;
  }
}

}  // namespace polydump
