// The point-list reader of rak.h for C++ callers: a reader that closes its file when it goes,
// and keeps the message of its last failure.
//
//   seawrack_polydump::rak_file list("map1pts.rak");
//   rak_record record;
//   while (list.read(record) == 1) use(record.code, record.x, record.y);
//   if (!list.ok()) std::fprintf(stderr, "%s\n", list.message());
#pragma once

#include <seawrack_polydump/rak.h>

namespace seawrack_polydump {

class rak_file {
 public:
  explicit rak_file(const char* path) : reader_(rak_open(path, message_, sizeof message_)), ok_(reader_ != nullptr) {}
  ~rak_file() { rak_close(reader_); }
  rak_file(const rak_file&) = delete;
  rak_file& operator=(const rak_file&) = delete;

  /// As rak_read: 1 and the next record, 0 at the end, -1 when the file could not be opened,
  /// is not a point list or cannot be read.
  int read(rak_record& record) {
    if (reader_ == nullptr) return -1;
    const int status = rak_read(reader_, &record, message_, sizeof message_);
    ok_ = status >= 0;
    return status;
  }
  /// False once opening or reading has failed; message() then tells why.
  bool ok() const { return ok_; }
  const char* message() const { return message_; }

 private:
  // Enough for the reader's messages and a long path; a longer one is cut.
  char message_[1024] = {};
  rak_reader* reader_;
  bool ok_;
};

}  // namespace seawrack_polydump
