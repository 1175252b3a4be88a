// A number given as a whole text, such as a value line of a drawing or of a point list: read
// with the grammar and the exact rounding of the word scan's "%lf" and "%d" reads. The entity
// reader and the point-list reader use it.
//
//   number   [+-]? (digits ("." digits?)? | "." digits) ([eE] [+-]? digits)?   or  +INF -INF +NAN -NAN
//   integer  [+-]? digits, within int
//
// The whole text must be taken; anything else is no number.
#pragma once

#include <cstddef>
#include <string_view>

namespace polydump {

struct NumberText {
  bool ok;
  double value;
};

struct IntegerText {
  bool ok;
  int value;
};

/// The correctly rounded double of text (ties to even); beyond the double range an infinity,
/// below it a zero, of the text's sign.
NumberText parse_number(std::string_view text);

// How many bytes from a text's start parse_number_in_place may read, whatever the text's
// length: a short number is read sixteen bytes and a word at a time.
inline constexpr std::size_t kNumberReadAhead = 32;

/// parse_number for a text with kNumberReadAhead bytes readable from its start, as in a block
/// read with room after it.
NumberText parse_number_in_place(std::string_view text);

/// The int of text; not ok beyond the int range.
IntegerText parse_integer(std::string_view text);

}  // namespace polydump
