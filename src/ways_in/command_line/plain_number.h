// The numbers that the command line's options take, read in the same plain decimal forms for
// every option, so that a value means what it looks like and a refused one is told in the
// program's own words. command_options.cpp reads --jobs, --arc-step and the other number
// options through it.
//
//   number  sign? (digits ("." digits?)? | "." digits) exponent?
//   sign     "+" or "-", where the option takes a sign
//   point and exponent ([eE] [+-]? digits) only where the option takes a fraction
//
// The whole text must be taken: no blanks, no hexadecimal, no digit separators, no words such
// as inf or nan. A value beyond the range of a double, or below its smallest, is refused.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

struct PlainNumber {
  double value = 0;     // when problem is empty
  std::string problem;  // why the text is refused, naming the option and the text as typed
};

/// Reads text, a value given to option (its name as "--jobs"), in the forms the option takes:
/// a leading sign when allow_sign, a point and an exponent when allow_fraction.
PlainNumber parse_plain_number(std::string_view option, std::string_view text, bool allow_sign, bool allow_fraction);

/// The forms in words, as the help and the messages say them: "digits, as 8" and so on.
std::string plain_number_forms(bool allow_sign, bool allow_fraction);

}  // namespace polydump
