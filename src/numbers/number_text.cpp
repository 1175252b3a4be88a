#include "numbers/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/decimal_value.h"

namespace polydump {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exponents are kept below this bound; any larger one gives the same infinity or zero.
constexpr long long kExponentLimit = 1'000'000'000;

// The usual survey value: a sign, up to 15 digits with at most one point among them and no
// exponent. One pass gives its digits as one integer; not ok for any other form.
struct ShortForm {
  bool ok;
  double value;
};

ShortForm short_form(const char* p, const char* end, bool negative) {
  std::uint64_t digits = 0;
  int count = 0;
  int fraction_digits = -1;
  for (; p != end; ++p) {
    if (is_digit(*p)) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++count;
      if (fraction_digits >= 0) ++fraction_digits;
    } else if (*p == '.' && fraction_digits < 0) {
      fraction_digits = 0;
    } else {
      return {false, 0.0};
    }
  }
  fraction_digits = fraction_digits < 0 ? 0 : fraction_digits;
  if (count == 0 || !DecimalValue::is_short(count, fraction_digits)) return {false, 0.0};
  return {true, DecimalValue::short_value(digits, fraction_digits, negative)};
}

}  // namespace

NumberText parse_number(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p++ == '-';
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const double sign = negative ? -1.0 : 1.0;
    if (rest == "INF") return {true, sign * std::numeric_limits<double>::infinity()};
    if (rest == "NAN") return {true, std::copysign(std::numeric_limits<double>::quiet_NaN(), sign)};
  }
  if (const ShortForm number = short_form(p, end, negative); number.ok) return {true, number.value};

  DecimalValue number;
  bool digits = false;
  for (; p != end && is_digit(*p); ++p, digits = true) number.add_integer_digit(*p);
  if (p != end && *p == '.') {
    for (++p; p != end && is_digit(*p); ++p, digits = true) number.add_fraction_digit(*p);
  }
  if (!digits) return {false, 0.0};
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponent_negative = false;
    if (p != end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    if (p == end || !is_digit(*p)) return {false, 0.0};
    long long exponent = 0;
    for (; p != end && is_digit(*p); ++p)
      if (exponent < kExponentLimit) exponent = exponent * 10 + (*p - '0');
    number.set_exponent(exponent_negative ? -exponent : exponent);
  }
  if (p != end) return {false, 0.0};
  return {true, number.value(negative)};
}

IntegerText parse_integer(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end) return {false, 0};
  // The magnitude stops growing once it is past the least int, so any longer number stays out
  // of range.
  constexpr long long kBeyondInt = -static_cast<long long>(INT_MIN) + 1;
  long long magnitude = 0;
  for (; p != end; ++p) {
    if (!is_digit(*p)) return {false, 0};
    magnitude = std::min(magnitude * 10 + (*p - '0'), kBeyondInt);
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT_MIN || value > INT_MAX) return {false, 0};
  return {true, static_cast<int>(value)};
}

}  // namespace polydump
