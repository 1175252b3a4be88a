#include "records/record_writer.h"

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

// The joined lists written as records 7, 1 and 0, on a thread of their own while the next
// chains are found: formatting the values takes about as long as finding the chains. The
// records go in batches, one written while the next fills.
class JoinedRecords : public JoinedOutput {
 public:
  explicit JoinedRecords(RecordWriter& writer) : writer_(writer), thread_([this] { write_batches(); }) {
    filling_.reserve(kBatch);
  }
  ~JoinedRecords() override {
    hand_on();
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  JoinedRecords(const JoinedRecords&) = delete;
  JoinedRecords& operator=(const JoinedRecords&) = delete;

  void begin_list() override {
    add({kRecordPolyline, 0.0, 0.0});
    first_ = true;
  }
  void point(JoinPoint point) override {
    add({first_ ? kRecordFirstVertex : kRecordVertex, point.x, point.y});
    first_ = false;
  }

 private:
  static constexpr std::size_t kBatch = std::size_t{1} << 16;

  void add(const RecordWriter::Record& record) {
    filling_.push_back(record);
    if (filling_.size() == kBatch) hand_on();
  }
  // Waits for the batch before to be written, then hands this one on.
  void hand_on() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !handed_; });
    std::swap(filling_, writing_);
    handed_ = true;
    changed_.notify_all();
  }
  void write_batches() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return handed_ || finished_; });
      if (!handed_) return;
      lock.unlock();
      for (const RecordWriter::Record& record : writing_) writer_.write_record(record.code, record.first, record.second);
      writing_.clear();
      lock.lock();
      handed_ = false;
      changed_.notify_all();
    }
  }

  RecordWriter& writer_;
  bool first_ = false;
  std::vector<RecordWriter::Record> filling_;
  std::vector<RecordWriter::Record> writing_;  // the writing thread's, while handed_
  std::mutex mutex_;
  std::condition_variable changed_;
  bool handed_ = false;
  bool finished_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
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
    {
      JoinedRecords records(*this);
      join_failed_ = !join->finish(records);
    }
    counts_.before_join = join->lists_taken();
  }
  const bool closed = out_.close();
  return closed && !join_failed_;
}

}  // namespace polydump
