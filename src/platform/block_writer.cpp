/*
 * Buffers bytes in one block of kBlockSize and writes it out when room() finds too little space
 * left. After gather(), each full block is kept in memory instead, until hand_gathered() writes
 * them all to another writer's file. Every write passes through write_out, which does nothing
 * after the first error and starts writeback every kWritebackSize bytes. close() flushes and
 * closes only a descriptor that create() opened.
 */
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
  // The receiving writer's own buffered bytes go out first, so the gathered blocks follow them in
  // its file.
  to.flush();
  for (Gathered& gathered : gathered_) {
    to.write_out(gathered.block.data(), gathered.used);
    // The emptied block joins the spares, so the next gathered block reuses it rather than
    // allocating.
    spare_blocks_.push_back(std::move(gathered.block));
  }
  gathered_.clear();
  gathered_bytes_ = 0;
  // The block being filled is written where it stands and filled again.
  to.write_out(buffer_.data(), used_);
  used_ = 0;
}

void BlockWriter::start(int fd, bool owns_fd) {
  written_ = writeback_from_ = 0;
  gathering_ = false;
  gathered_.clear();
  gathered_bytes_ = 0;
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
  if (!gathering_) {
    // With no file, write_out drops the bytes; either way the block is emptied and refilled.
    write_out(buffer_.data(), used_);
  } else if (used_ != 0) {
    // The full block is kept as it is, and a spare one takes its place.
    gathered_bytes_ += used_;
    gathered_.push_back({std::move(buffer_), used_});
    if (spare_blocks_.empty()) {
      buffer_.assign(kBlockSize, '\0');
    } else {
      buffer_ = std::move(spare_blocks_.back());
      spare_blocks_.pop_back();
    }
  }
  used_ = 0;
}

void BlockWriter::write_out(const char* data, std::size_t size) {
  if (error_ != 0 || fd_ == kNoFile) return;
  error_ = write_all(fd_, data, size);
  written_ += size;
  // For example, once writes pass 8 MiB beyond writeback_from_, that range is sent on to the disk
  // and the mark moves up to written_.
  if (written_ - writeback_from_ >= kWritebackSize) {
    start_writeback(fd_, writeback_from_, written_ - writeback_from_);
    writeback_from_ = written_;
  }
}

void BlockWriter::write_at(std::uint64_t offset, std::string_view bytes) {
  // The buffered bytes reach the file first, so the bytes written at offset overwrite ones already
  // there, not ones written after them.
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
  // The block's memory is given back; the next create, attach or gather sizes it again.
  buffer_ = {};
  return error_ == 0;
}

}  // namespace polydump
