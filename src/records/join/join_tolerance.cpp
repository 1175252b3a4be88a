#include "records/join/join_tolerance.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace polydump {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exponents beyond this size say the same: K is 0 or beyond every distance.
constexpr long long kExponentLimit = 100'000;

// Adds 1 to a string of decimal digits.
void increment(std::string& digits) {
  for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
    if (*at != '9') {
      ++*at;
      return;
    }
    *at = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string without_leading_zeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// K from the digits of D read as one integer, times 10^shift, a half rounded up.
std::string scaled_digits(const std::string& digits, long long shift) {
  if (digits == "0") return "0";
  if (shift >= 0) {
    if (digits.size() + static_cast<std::size_t>(shift) > JoinTolerance::kMostDigits)
      return "1" + std::string(JoinTolerance::kMostDigits, '0');
    return digits + std::string(static_cast<std::size_t>(shift), '0');
  }
  const long long kept = static_cast<long long>(digits.size()) + shift;
  if (kept < 0) return "0";
  std::string whole = kept == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(kept));
  if (digits[static_cast<std::size_t>(kept)] >= '5') increment(whole);
  return without_leading_zeros(whole);
}

}  // namespace

std::optional<JoinTolerance> JoinTolerance::from_text(std::string_view d) {
  std::size_t at = 0;
  bool negative = false;
  if (at < d.size() && (d[at] == '+' || d[at] == '-')) negative = d[at++] == '-';
  std::string digits;
  long long fraction_digits = 0;
  bool any = false;
  for (; at < d.size() && is_digit(d[at]); ++at, any = true) digits += d[at];
  if (at < d.size() && d[at] == '.') {
    for (++at; at < d.size() && is_digit(d[at]); ++at, any = true, ++fraction_digits) digits += d[at];
  }
  if (!any) return std::nullopt;
  long long exponent = 0;
  if (at < d.size() && (d[at] == 'e' || d[at] == 'E')) {
    ++at;
    bool exponent_negative = false;
    if (at < d.size() && (d[at] == '+' || d[at] == '-')) exponent_negative = d[at++] == '-';
    if (at == d.size()) return std::nullopt;
    for (; at < d.size() && is_digit(d[at]); ++at) exponent = std::min(exponent * 10 + (d[at] - '0'), kExponentLimit);
    if (exponent_negative) exponent = -exponent;
  }
  if (at != d.size()) return std::nullopt;
  digits = without_leading_zeros(digits);
  if (negative && digits != "0") return std::nullopt;
  // A fraction digit beyond kExponentLimit is as good as the limit: D has no more weight there.
  fraction_digits = std::min(fraction_digits, kExponentLimit);
  return JoinTolerance(scaled_digits(digits, 6 + exponent - fraction_digits));
}

JoinTolerance::JoinTolerance(std::string digits) : digits_(std::move(digits)) {
  const char* const first = digits_.data();
  const char* const last = first + digits_.size();
  if (std::from_chars(first, last, small_).ec != std::errc()) small_ = UINT64_MAX;
  // K as a double, and the reach made a little larger, against the rounding of both; then the
  // least power of two above kCellReaches reaches.
  double k = 0.0;
  const bool in_range = std::from_chars(first, last, k).ec == std::errc();
  const double reach = (k + 1.0) * 1e-6 * (1.0 + 1e-9);
  reach_ = in_range && std::isfinite(reach) ? reach : HUGE_VAL;
  cell_exponent_ = in_range && std::isfinite(reach) ? std::ilogb(kCellReaches * reach) + 1 : kOneCell;
  if (cell_exponent_ > 1000) cell_exponent_ = kOneCell;
  cell_reach_ = cell_exponent_ == kOneCell ? 0.0 : std::ldexp(reach, -cell_exponent_);
}

}  // namespace polydump
