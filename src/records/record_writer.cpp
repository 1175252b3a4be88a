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

void RecordWriter::gather(bool as_values) {
  counts_ = {};
  kinds_ = {};
  out_.gather();
  gathers_values_ = as_values;
  values_.clear();
}

namespace {

// The joined lists written as records 7, 1 and 0.
class JoinedRecords : public JoinedOutput {
 public:
  explicit JoinedRecords(RecordWriter& writer) : writer_(writer) {}
  void begin_list() override {
    writer_.write_record(kRecordPolyline, 0.0, 0.0);
    first_ = true;
  }
  void point(JoinPoint point) override {
    writer_.write_record(first_ ? kRecordFirstVertex : kRecordVertex, point.x, point.y);
    first_ = false;
  }

 private:
  RecordWriter& writer_;
  bool first_ = false;
};

}  // namespace

void RecordWriter::join(const JoinTolerance& tolerance, JoinBudget& budget) {
  join_ = std::make_unique<RecordJoin>(tolerance, budget);
  join_failed_ = false;
}

void RecordWriter::hand_gathered(RecordWriter& to) {
  for (std::size_t kind = 0; kind < kPathKinds; ++kind) to.kinds_[kind] += kinds_[kind];
  kinds_ = {};
  if (gathers_values_) {
    // Counted, joined and shown to the listener as if written there.
    for (const Record& record : values_) to.write_record(record.code, record.first, record.second);
    values_.clear();
    return;
  }
  out_.hand_gathered(to.out_);
  to.counts_.polylines += counts_.polylines;
  to.counts_.vertices += counts_.vertices;
  counts_ = {};
}

void RecordWriter::write_record(int code, double first, double second) {
  if (gathers_values_) {
    values_.push_back({code, first, second});
    return;
  }
  if (join_ && join_->take(code, first, second)) return;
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

bool RecordWriter::close() {
  if (join_) {
    const std::unique_ptr<RecordJoin> join = std::move(join_);
    JoinedRecords records(*this);
    join_failed_ = !join->finish(records);
    counts_.before_join = join->lists_taken();
  }
  const bool closed = out_.close();
  return closed && !join_failed_;
}

}  // namespace polydump
