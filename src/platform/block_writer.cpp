#include "platform/block_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/system_file.h"

namespace polydump {

bool BlockWriter::create(const char* path) {
  const int fd = create_for_writing(path);
  if (fd < 0) return false;
  start(fd, true);
  return true;
}

void BlockWriter::attach(int fd) {
  use_binary_mode(fd);
  start(fd, false);
}

void BlockWriter::write_nowhere() { start(kNoFile, false); }

void BlockWriter::gather() {
  start(kNoFile, false);
  gathering_ = true;
}

void BlockWriter::hand_gathered(BlockWriter& to) {
  flush();
  to.append(gathered_);
  gathered_.clear();
}

void BlockWriter::start(int fd, bool owns_fd) {
  written_ = writeback_from_ = 0;
  gathering_ = false;
  gathered_.clear();
  fd_ = fd;
  open_ = true;
  owns_fd_ = owns_fd;
  error_ = 0;
  buffer_.resize(kBlockSize);
  used_ = 0;
}

void BlockWriter::append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t part = std::min(bytes.size(), kBlockSize);
    char* const at = room(part);
    std::memcpy(at, bytes.data(), part);
    commit(at + part);
    bytes.remove_prefix(part);
  }
}

void BlockWriter::flush() {
  if (gathering_) {
    gathered_.append(buffer_.data(), used_);
  } else if (error_ == 0 && fd_ != kNoFile) {
    error_ = write_all(fd_, buffer_.data(), used_);
    written_ += used_;
    if (written_ - writeback_from_ >= kWritebackSize) {
      start_writeback(fd_, writeback_from_, written_ - writeback_from_);
      writeback_from_ = written_;
    }
  }
  used_ = 0;
}

void BlockWriter::write_at(std::uint64_t offset, std::string_view bytes) {
  flush();
  if (error_ == 0 && fd_ != kNoFile) error_ = write_all_at(fd_, bytes.data(), bytes.size(), offset);
}

bool BlockWriter::close() {
  if (!open_) return error_ == 0;
  flush();
  if (owns_fd_) {
    const int close_error = close_file(fd_);
    if (error_ == 0) error_ = close_error;
  }
  fd_ = kNoFile;
  open_ = false;
  owns_fd_ = false;
  buffer_ = {};
  return error_ == 0;
}

}  // namespace polydump
