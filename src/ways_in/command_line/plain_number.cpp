/*
 * Checks an option's text against the header's grammar by hand, then converts it with
 * std::from_chars, which reads digits the same way in every locale. A refusal names the option and
 * the quoted text, and then either the accepted forms or the range.
 */
#include "ways_in/command_line/plain_number.h"

#include <charconv>
#include <system_error>

#include "text/shown_text.h"

namespace polydump {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the digits that start at i end.
std::size_t after_digits(std::string_view text, std::size_t i) {
  while (i < text.size() && is_digit(text[i])) ++i;
  return i;
}

// Whether text is wholly in the grammar of the header.
bool in_forms(std::string_view text, bool allow_sign, bool allow_fraction) {
  // Digits before and after the point are counted together, so ".5" and "5." pass while "." alone
  // fails.
  std::size_t i = 0;
  if (allow_sign && i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t whole = after_digits(text, i);
  std::size_t digits = whole - i;
  i = whole;
  if (allow_fraction && i < text.size() && text[i] == '.') {
    const std::size_t fraction = after_digits(text, i + 1);
    digits += fraction - (i + 1);
    i = fraction;
  }
  if (digits == 0) return false;
  // An exponent needs at least one digit: "1e" and "1e+" are refused.
  if (allow_fraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent = after_digits(text, i);
    if (exponent == i) return false;
    i = exponent;
  }
  // Any text left over, such as the "x10" of "0x10" or a trailing blank, refuses the whole text.
  return i == text.size();
}

}  // namespace

PlainNumber parse_plain_number(std::string_view option, std::string_view text, bool allow_sign, bool allow_fraction) {
  const std::string refused = std::string(option) + ": \"" + shown_text(text, Quoting::quoted) + "\" ";
  if (!in_forms(text, allow_sign, allow_fraction)) {
    // value stays 0 whenever problem is set.
    return {0, refused + "is not a number as it takes one: " + plain_number_forms(allow_sign, allow_fraction)};
  }
  // from_chars takes no plus sign; the grammar has let through nothing else it would not take.
  const std::string_view number = text.front() == '+' ? text.substr(1) : text;
  PlainNumber read;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read.value);
  // from_chars reports result_out_of_range for a value such as 1e400, which is then refused with
  // the range message rather than read as infinity.
  if (error != std::errc() || end != number.data() + number.size()) {
    return {0, refused + "is too large, or too close to 0, to be read as a number"};
  }
  return read;
}

std::string plain_number_forms(bool allow_sign, bool allow_fraction) {
  // The wording depends on the same two flags as the grammar, so a message names exactly the forms
  // the option accepts.
  if (!allow_fraction) return allow_sign ? "decimal digits after an optional sign, as -8" : "decimal digits, as 8";
  return allow_sign ? "decimal digits with an optional sign, point and exponent, as -2.5 or 1e-3"
                    : "decimal digits with an optional point and exponent, as 2.5 or 1e-3";
}

}  // namespace polydump
