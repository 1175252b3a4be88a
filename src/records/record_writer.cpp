#include "records/record_writer.h"

#include <charconv>

#include "numbers/number_text.h"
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

// One record line of the file, without its CR LF, read back: the values as written, which
// read back give the same text again.
struct RecordLine {
  bool ok = false;
  int code = 0;
  double first = 0.0;
  double second = 0.0;
};

RecordLine read_record(std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  const std::size_t tab = line.find('\t');
  const std::size_t second_tab = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
  if (second_tab == std::string_view::npos) return {};
  const IntegerText code = parse_integer(line.substr(0, tab));
  const NumberText first = parse_number(line.substr(tab + 1, second_tab - tab - 1));
  const NumberText second = parse_number(line.substr(second_tab + 1));
  return {code.ok && first.ok && second.ok, code.value, first.value, second.value};
}

// Calls take with each line of text, its line feed included.
template <class Take>
void for_each_line(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
    take(text.substr(0, size));
    text.remove_prefix(size);
  }
}

}  // namespace

void RecordWriter::join(const JoinTolerance& tolerance, JoinBudget& budget) {
  join_ = std::make_unique<RecordJoin>(tolerance, budget);
  join_failed_ = false;
}

void RecordWriter::append_records(std::string_view text) {
  if (!join_) {
    append_unjoined(text);
    return;
  }
  for_each_line(text, [this](std::string_view line) {
    const RecordLine record = read_record(line);
    if (record.ok) {
      write_record(record.code, record.first, record.second);
    } else {
      append_unjoined(line);
    }
  });
}

void RecordWriter::append_unjoined(std::string_view text) {
  out_.append(text);
  for_each_line(text, [this](std::string_view line) {
    if (line.starts_with("7\t")) {
      ++counts_.polylines;
    } else if (line.starts_with("1\t") || line.starts_with("0\t")) {
      ++counts_.vertices;
    }
  });
}

void RecordWriter::hand_gathered(RecordWriter& to) {
  if (to.join_) {
    out_.take_gathered([&to](std::string_view text) { to.append_records(text); });
    counts_ = {};
    return;
  }
  out_.hand_gathered(to.out_);
  to.counts_.polylines += counts_.polylines;
  to.counts_.vertices += counts_.vertices;
  for (std::size_t kind = 0; kind < kPathKinds; ++kind) to.kinds_[kind] += kinds_[kind];
  counts_ = {};
  kinds_ = {};
}

void RecordWriter::write_record(int code, double first, double second) {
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
