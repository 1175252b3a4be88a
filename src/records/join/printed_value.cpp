#include "records/join/printed_value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace polydump {
namespace {

// Decimal digit strings without leading zeros, compared as the numbers they are.
bool less(std::string_view a, std::string_view b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

// The digits of a + b.
std::string sum(std::string_view a, std::string_view b) {
  std::string out;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    out += static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// The digits of a - b, a not below b.
std::string difference(std::string_view a, std::string_view b) {
  std::string out;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int digit = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
    borrow = digit < 0 ? 1 : 0;
    out += static_cast<char>('0' + digit + 10 * borrow);
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

PrintedValue::PrintedValue(double value) {
  char text[kMaxValueChars];
  const char* const end = format_value(value, text);
  number_ = std::isfinite(value);
  if (!number_) return;
  const char* at = text;
  negative_ = *at == '-';
  if (negative_) ++at;
  // The digits without the point: the six decimals follow the whole part.
  std::size_t count = 0;
  for (; at != end; ++at) {
    if (*at != '.') digits_[count++] = *at;
  }
  while (first_digit_ + 1 < count && digits_[first_digit_] == '0') ++first_digit_;
  digit_count_ = count - first_digit_;
  if (narrow()) {
    for (std::size_t i = first_digit_; i < count; ++i) millionths_ = millionths_ * 10 + (digits_[i] - '0');
    if (negative_) millionths_ = -millionths_;
  }
}

bool values_meet(const PrintedValue& a, const PrintedValue& b, const JoinTolerance& tolerance) {
  if (a.narrow() && b.narrow()) {
    // Both below 10^18 in size: the distance is below 2 x 10^18, within 64 bits.
    const std::int64_t distance = a.millionths() > b.millionths() ? a.millionths() - b.millionths()
                                                                   : b.millionths() - a.millionths();
    return static_cast<std::uint64_t>(distance) <= tolerance.small();
  }
  // Values of 10^12 units and more: the distance in decimal digits.
  const std::string distance = a.negative() != b.negative() ? sum(a.digits(), b.digits())
                               : less(a.digits(), b.digits()) ? difference(b.digits(), a.digits())
                                                              : difference(a.digits(), b.digits());
  return !less(tolerance.digits(), distance);
}

bool written_alike(double a, double b) {
  if (a == b) return true;  // equal doubles differ at most in the sign of a zero, never written
  // Values written alike lie at most a millionth apart; this takes in infinities, not NaN.
  if (std::abs(a - b) > 2e-6) return false;
  char first[kMaxValueChars];
  char second[kMaxValueChars];
  const char* const first_end = format_value(a, first);
  const char* const second_end = format_value(b, second);
  return first_end - first == second_end - second &&
         std::memcmp(first, second, static_cast<std::size_t>(first_end - first)) == 0;
}

}  // namespace polydump
