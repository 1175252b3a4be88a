#include "records/record_writer.h"

#include <charconv>

#include "numbers/value_format.h"
#include "platform/system_file.h"
#include "records/record_codes.h"

namespace polydump {
namespace {

// A code of at most 11 characters, two tabs, two values and CR LF.
constexpr std::size_t kMaxRecordChars = 11 + 2 + 2 * kMaxValueChars + 2;

}  // namespace

bool RecordWriter::create(const char* path) {
  const int fd = create_for_writing(path);
  if (fd < 0) return false;
  start(fd, true);
  return true;
}

void RecordWriter::attach(int fd) {
  use_binary_mode(fd);
  start(fd, false);
}

void RecordWriter::count_only() { start(kNoFile, false); }

void RecordWriter::start(int fd, bool owns_fd) {
  fd_ = fd;
  open_ = true;
  owns_fd_ = owns_fd;
  error_ = 0;
  buffer_.resize(kBufferSize);
  used_ = 0;
  counts_ = {};
}

void RecordWriter::write_record(int code, double first, double second) {
  if (kBufferSize - used_ < kMaxRecordChars) flush();
  char* const start = buffer_.data() + used_;
  char* out = std::to_chars(start, start + 11, code).ptr;
  *out++ = '\t';
  out = format_value(first, out);
  *out++ = '\t';
  out = format_value(second, out);
  *out++ = '\r';
  *out++ = '\n';
  used_ += static_cast<std::size_t>(out - start);
  if (code == kRecordPolyline) {
    ++counts_.polylines;
  } else if (code == kRecordFirstVertex || code == kRecordVertex) {
    ++counts_.vertices;
  }
  if (listener_ != nullptr) listener_->record(code, first, second);
}

void RecordWriter::flush() {
  if (error_ == 0 && fd_ != kNoFile) error_ = write_all(fd_, buffer_.data(), used_);
  used_ = 0;
}

bool RecordWriter::close() {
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
