// A number given as a whole text, such as a value line of a drawing or of a point list: read
// with the grammar and the exact rounding of the word scan's "%lf" and "%d" reads. The entity
// reader and the point-list reader use it.
//
//   number   [+-]? (digits ("." digits?)? | "." digits) ([eE] [+-]? digits)?   or  +INF -INF +NAN -NAN
//   integer  [+-]? digits, within int
//
// The whole text must be taken; anything else is no number.
#pragma once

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

/// The int of text; not ok beyond the int range.
IntegerText parse_integer(std::string_view text);

}  // namespace polydump
