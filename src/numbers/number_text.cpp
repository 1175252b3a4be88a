#include "numbers/number_text.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/decimal_value.h"
#include "platform/sixteen_bytes.h"

namespace polydump {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exponents are kept below this bound; any larger one gives the same infinity or zero.
constexpr long long kExponentLimit = 1'000'000'000;

// The value of the n decimal digits at p, n at most 8, with 8 bytes readable from p: the
// digits right-aligned in one word and combined in pairs, fours and eights by three
// multiplications.
std::uint64_t eight_digits(const char* p, int n) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if (n == 0) return 0;
  word = (word & 0x0F0F0F0F0F0F0F0F) << (8 * (8 - n));
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
}

// The value of the n decimal digits at p, n at most 16, with 16 bytes readable from p.
std::uint64_t digit_run(const char* p, int n) {
  if (n <= 8) return eight_digits(p, n);
  return eight_digits(p, n - 8) * 100'000'000 + eight_digits(p + n - 8, 8);
}

// The usual survey value: up to 15 digits with at most one point among them, no sign and no
// exponent, in a text of at most 16 bytes with 16 bytes readable. The bytes are told apart
// sixteen at a time and the digits read a word at a time, without a branch for each; not ok
// for any other form.
struct ShortForm {
  bool ok;
  double value;
};

ShortForm short_form(const char* p, std::size_t size, bool negative) {
  namespace sixteen = sixteen_bytes;
  if (size == 0 || size > static_cast<std::size_t>(sixteen::kWidth)) return {false, 0.0};
  const std::uint32_t all = (std::uint32_t{1} << size) - 1;
  const std::uint32_t digits = sixteen::digits(p) & all;
  const std::uint32_t point = sixteen::equal(p, '.') & all;
  if ((digits | point) != all || (point & (point - 1)) != 0) return {false, 0.0};
  const int integer_digits = point ? std::countr_zero(point) : static_cast<int>(size);
  const int fraction_digits = point ? static_cast<int>(size) - integer_digits - 1 : 0;
  const int count = integer_digits + fraction_digits;
  if (count == 0 || !DecimalValue::is_short(count, fraction_digits)) return {false, 0.0};
  static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                             100000000, 1000000000, 10000000000, 100000000000,
                                             1000000000000, 10000000000000, 100000000000000,
                                             1000000000000000};
  const std::uint64_t value = digit_run(p, integer_digits) * kScale[fraction_digits] +
                              digit_run(p + integer_digits + 1, fraction_digits);
  return {true, DecimalValue::short_value(value, fraction_digits, negative)};
}

}  // namespace

NumberText parse_number(std::string_view text) {
  char padded[kNumberReadAhead] = {};
  if (text.size() <= static_cast<std::size_t>(sixteen_bytes::kWidth)) {
    std::memcpy(padded, text.data(), text.size());
    text = std::string_view(padded, text.size());
  }
  return parse_number_in_place(text);
}

NumberText parse_number_in_place(std::string_view text) {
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
  if (const ShortForm number = short_form(p, static_cast<std::size_t>(end - p), negative); number.ok)
    return {true, number.value};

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
