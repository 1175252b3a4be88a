#include "records/record_writer.h"

#include <charconv>

#include "numbers/value_format.h"
#include "records/record_codes.h"

namespace polydump {

bool RecordWriter::create(const char* path) {
  counts_ = {};
  kinds_ = {};
  return out_.create(path);
}

void RecordWriter::attach(int fd) {
  counts_ = {};
  kinds_ = {};
  out_.attach(fd);
}

void RecordWriter::count_only() {
  counts_ = {};
  kinds_ = {};
  out_.write_nowhere();
}

void RecordWriter::gather() {
  counts_ = {};
  kinds_ = {};
  out_.gather();
}

void RecordWriter::hand_gathered(RecordWriter& to) {
  out_.hand_gathered(to.out_);
  to.counts_.polylines += counts_.polylines;
  to.counts_.vertices += counts_.vertices;
  for (std::size_t kind = 0; kind < kPathKinds; ++kind) to.kinds_[kind] += kinds_[kind];
  counts_ = {};
  kinds_ = {};
}

void RecordWriter::write_record(int code, double first, double second) {
  char* const start = out_.room(kMaxRecordChars);
  char* out = start;
  // Every code the readers write is one digit.
  if (code >= 0 && code <= 9) {
    *out++ = static_cast<char>('0' + code);
  } else {
    out = std::to_chars(start, start + 11, code).ptr;
  }
  *out++ = '\t';
  out = format_value(first, out);
  *out++ = '\t';
  out = format_value(second, out);
  *out++ = '\r';
  *out++ = '\n';
  out_.commit(out);
  if (code == kRecordPolyline) {
    ++counts_.polylines;
  } else if (code == kRecordFirstVertex || code == kRecordVertex) {
    ++counts_.vertices;
  }
  if (listener_ != nullptr) listener_->record(code, first, second);
}

bool RecordWriter::close() { return out_.close(); }

}  // namespace polydump
