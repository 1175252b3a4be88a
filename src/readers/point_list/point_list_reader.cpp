/*
 * Reads a point list line by line, checks that each line is a record code and two numbers between
 * tabs, and hands each record to the listener; the first wrong line ends the reading with its
 * number and reason.
 */
#include "readers/point_list/point_list_reader.h"

#include "numbers/number_text.h"
#include "records/record_codes.h"

namespace polydump {
namespace {

// Only these six codes are records.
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

// What is wrong with the text of a line, its line end left out; empty when it is a record,
// which then is handed to listener.
std::string_view take_record(std::string_view text, RecordListener& listener) {
  const std::size_t first_tab = text.find('\t');
  const std::size_t second_tab = first_tab == text.npos ? text.npos : text.find('\t', first_tab + 1);
  // Exactly two tabs: "1\t2\t3" passes, while one tab or three fail here.
  if (second_tab == text.npos || text.find('\t', second_tab + 1) != text.npos)
    return "is not a record code and two values separated by tabs";
  const IntegerText code = parse_integer(text.substr(0, first_tab));
  if (!code.ok || !is_record_code(code.value)) return "has no record code (0, 1, 4, 5, 6 or 7)";
  const NumberText first = parse_number(text.substr(first_tab + 1, second_tab - first_tab - 1));
  if (!first.ok) return "has a first value that is not a number";
  const NumberText second = parse_number(text.substr(second_tab + 1));
  if (!second.ok) return "has a second value that is not a number";
  listener.record(code.value, first.value, second.value);
  return {};
}

}  // namespace

PointListFailure read_point_list(LineInput& input, RecordListener& listener) {
  std::uint64_t number = 0;
  // A null view, not an empty one, marks the end of the input.
  for (std::string_view text = input.next_line(); text.data() != nullptr; text = input.next_line()) {
    ++number;
    // Length is checked before the line end, so an overlong cut line reports its length.
    if (text.size() > RecordWriter::kMaxRecordChars) return {true, number, "is longer than any record"};
    if (input.unterminated()) return {true, number, "ends without a line end: the list is cut short"};
    // Only one CR is dropped; a line feed alone also ends a line.
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (const std::string_view wrong = take_record(text, listener); !wrong.empty()) return {true, number, wrong};
  }
  if (input.read_error() != 0) return {true, 0, {}};
  return {};
}

}  // namespace polydump
