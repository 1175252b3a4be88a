/*
 * Reads a point list in blocks into one buffer and returns it one record at a time. next asks
 * next_line for a line; next_line calls fill when the buffer holds no whole line; take_record then
 * splits and parses the line. The first wrong line, failed read or end sets done_, and every later
 * call returns that same step.
 */
#include "rak/point_list_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "numbers/number_text.h"
#include "numbers/value_format.h"
#include "records/record_codes.h"

namespace polydump {
namespace {

constexpr char kCtrlZ = 0x1A;
// Ties the 317 in the messages below to the constant.
static_assert(kMaxValueChars == 317, "the messages name the longest value");

bool is_record_code(int code) {
  switch (code) {
    case kRecordVertex:
    case kRecordFirstVertex:
    case kRecordLowerCorner:
    case kRecordUpperCorner:
    case kRecordAltitudes:
    case kRecordPolyline:
      return true;
    default:
      return false;
  }
}

// What is wrong with a value; empty when it is one, then in value. No value written is longer
// than kMaxValueChars, so that a run of hundreds of digits is a wrong line, not a number read
// to an infinity.
std::string_view read_value(std::string_view text, double& value, bool first) {
  // Length is checked before parsing, so a run of digits never reaches parse_number.
  if (text.size() > static_cast<std::size_t>(kMaxValueChars))
    return first ? "has a first value longer than any written (317 characters)"
                 : "has a second value longer than any written (317 characters)";
  const NumberText number = parse_number(text);
  value = number.value;
  if (!number.ok) return first ? "has a first value that is not a number" : "has a second value that is not a number";
  return {};
}

// What is wrong with the text of a line, its line end left out; empty when it is a record,
// which then fills record.
std::string_view take_record(std::string_view text, PointRecord& record) {
  const std::size_t first_tab = text.find('\t');
  const std::size_t second_tab = first_tab == text.npos ? text.npos : text.find('\t', first_tab + 1);
  // There must be exactly two tabs. For "0\t1.5\t2" the tabs are at 1 and 5, giving code "0" and
  // values "1.5" and "2".
  if (second_tab == text.npos || text.find('\t', second_tab + 1) != text.npos)
    return "is not a record code and two values separated by tabs";
  const IntegerText code = parse_integer(text.substr(0, first_tab));
  if (!code.ok || !is_record_code(code.value)) return "has no record code (0, 1, 4, 5, 6 or 7)";
  record.code = code.value;
  const std::string_view first = read_value(text.substr(first_tab + 1, second_tab - first_tab - 1), record.first, true);
  // The second value is read only after the first is good, so the first value's fault is the one
  // reported.
  return first.empty() ? read_value(text.substr(second_tab + 1), record.second, false) : first;
}

}  // namespace

PointListReader::PointListReader(ReadBlock read, void* source, std::size_t block_size)
    : read_(read), source_(source), block_size_(std::clamp<std::size_t>(block_size, 1, kBlockSize)) {}

PointListReader::Step PointListReader::next(PointRecord& record) {
  // Once done_ is set, what_ tells a wrong list from a clean end on every call that follows.
  if (done_) return what_.empty() ? Step::end : Step::wrong;
  std::string_view text = next_line();
  if (text.data() == nullptr) {
    done_ = true;
    return what_.empty() ? Step::end : Step::wrong;
  }
  // Dropping a final CR lets both CR LF and a bare LF end a line.
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (const std::string_view wrong = take_record(text, record); !wrong.empty()) return fail(wrong);
  // next_line has already counted this line, so line_ is its own number.
  record.line = line_;
  return Step::record;
}

std::string_view PointListReader::next_line() {
  for (;;) {
    const char* const start = buffer_ + pos_;
    const std::size_t left = end_ - pos_;
    const void* const feed = std::memchr(start, '\n', left);
    const std::size_t size = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - start) : left;
    // This check also runs on a partial line. Unread bytes never pass kMaxLine, so after fill
    // moves them to the front, one more block still fits in buffer_.
    if (size > kMaxLine) return wrong_line("is longer than any record");
    if (feed) {
      ++line_;
      pos_ += size + 1;
      return {start, size};
    }
    // fill moves the bytes, so start and left are worked out again on the next pass.
    if (fill()) continue;
    if (read_error_ != 0) return wrong_line("cannot be read");
    // No bytes left means the text ended cleanly after a line feed.
    if (left == 0) return {};
    return wrong_line("ends without a line end: the list is cut short");
  }
}

std::string_view PointListReader::wrong_line(std::string_view what) {
  // A wrong line has no line feed that would have counted it, so it is counted here.
  ++line_;
  fail(what);
  return {};
}

bool PointListReader::fill() {
  if (text_ended_) return false;
  const std::size_t left = end_ - pos_;
  // The unread bytes and the front of the buffer can overlap, so memmove is needed.
  std::memmove(buffer_, buffer_ + pos_, left);
  pos_ = 0;
  end_ = left;
  const long count = read_(source_, buffer_ + end_, block_size_);
  if (count <= 0) {
    // EIO stands in when errno is 0, so read_error_ is never 0 after a failed read.
    if (count < 0) read_error_ = errno != 0 ? errno : EIO;
    text_ended_ = true;
    return false;
  }
  const char* const block = buffer_ + end_;
  const void* ctrl_z = std::memchr(block, kCtrlZ, static_cast<std::size_t>(count));
  // Bytes from the Ctrl-Z on are dropped. Those before it still count, so true is returned and the
  // next fill ends the text.
  end_ += ctrl_z ? static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - block) : static_cast<std::size_t>(count);
  text_ended_ = ctrl_z != nullptr;
  return true;
}

PointListReader::Step PointListReader::fail(std::string_view what) {
  // Every what passed here is a string literal, so the view stays valid.
  what_ = what;
  done_ = true;
  return Step::wrong;
}

}  // namespace polydump
