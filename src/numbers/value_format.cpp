#include "numbers/value_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace polydump {
namespace {

// 10^6 = 2^6 * 15625: the six decimals of a fraction of n bits are fraction * 15625 / 2^(n-6).
constexpr int kDecimalsAsBits = 6;
constexpr std::uint64_t kDecimalsOddPart = 15625;
constexpr std::uint64_t kMillion = 1'000'000;

// A magnitude in [4, 2^53) has at most 50 bits below its point, and 50 bits times 15625
// fit in 64: such values, which are all that survey drawings hold, are written from exact
// integer arithmetic. The others go through the general conversion.
constexpr double kIntegerLow = 4.0;
constexpr double kIntegerHigh = 9007199254740992.0;  // 2^53

// The digits of n < 10^8, one a byte, the most significant in the lowest byte: all eight at
// once, by multiplications that divide by 100 and then by 10 in every lane of the word
// (10486 / 2^20 and 103 / 2^10 are close enough to 1/100 and 1/10 below 10^4 and 10^2).
std::uint64_t eight_digits(std::uint32_t n) {
  const std::uint64_t halves = n / 10000 | std::uint64_t{n % 10000} << 32;
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | (halves - 100 * hundreds) << 16;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return tens | (pairs - 10 * tens) << 8;
}

// Writes digits from eight_digits as text, its lowest byte first, all eight bytes.
void write_digits(std::uint64_t digits, char* out) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;  // '0' in every byte
  digits += kZeros;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &digits, sizeof digits);
  } else {
    for (std::size_t i = 0; i < sizeof digits; ++i) out[i] = static_cast<char>(digits >> (8 * i));
  }
}

// Writes whole, at least 1, without leading zeros; up to eight bytes from out may be written.
// Survey coordinates have at most eight integer digits, written at once.
char* write_whole(std::uint64_t whole, char* out) {
  constexpr std::uint64_t kEightDigits = 100'000'000;
  if (whole >= kEightDigits) return std::to_chars(out, out + 20, whole).ptr;
  const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(whole));
  const int leading_zeros = std::countr_zero(digits) / 8;
  write_digits(digits >> (8 * leading_zeros), out);
  return out + (8 - leading_zeros);
}

// Writes a magnitude in [kIntegerLow, kIntegerHigh) with its decimals rounded to nearest,
// ties to even.
char* format_by_integers(double magnitude, bool negative, char* out) {
  constexpr int kFractionBits = 52;  // stored bits of a double's significand
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << kFractionBits) - 1)) | (std::uint64_t{1} << kFractionBits);
  // The magnitude is significand / 2^below_point, with 0 <= below_point <= 50 in this range.
  const int below_point = 1075 - static_cast<int>(bits >> kFractionBits);
  std::uint64_t whole = significand >> below_point;
  const std::uint64_t fraction = significand & ((std::uint64_t{1} << below_point) - 1);

  const std::uint64_t scaled = fraction * kDecimalsOddPart;
  std::uint64_t decimals;
  if (below_point <= kDecimalsAsBits) {
    decimals = scaled << (kDecimalsAsBits - below_point);
  } else {
    const int shift = below_point - kDecimalsAsBits;
    decimals = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && decimals % 2 == 1)) ++decimals;
  }
  if (decimals == kMillion) {
    ++whole;
    decimals = 0;
  }

  if (negative) *out++ = '-';  // the whole part is at least 4, so a digit is non-zero
  out = write_whole(whole, out);
  *out++ = '.';
  // The six decimals: the last six of eight digits, two zeros first.
  write_digits(eight_digits(static_cast<std::uint32_t>(decimals)) >> 16, out);
  return out + 6;
}

}  // namespace

char* format_value(double value, char* out) {
  if (!std::isfinite(value)) {
    const char* word = std::isinf(value) ? "INF" : "NAN";
    *out++ = std::signbit(value) ? '-' : '+';
    std::memcpy(out, word, 3);
    return out + 3;
  }
  // Every record 6 and 7 holds two zeros, of either sign: no sign shows.
  if (value == 0.0) {
    constexpr std::string_view kZero = "0.000000";
    std::memcpy(out, kZero.data(), kZero.size());
    return out + kZero.size();
  }
  const double magnitude = std::fabs(value);
  if (magnitude >= kIntegerLow && magnitude < kIntegerHigh) return format_by_integers(magnitude, value < 0, out);
  char* end = std::to_chars(out, out + kMaxValueChars, value, std::chars_format::fixed, 6).ptr;
  // A negative value that rounds to zero shows no sign.
  if (*out == '-' && std::all_of(out + 1, end, [](char c) { return c == '0' || c == '.'; })) {
    std::memmove(out, out + 1, static_cast<std::size_t>(end - out - 1));
    --end;
  }
  return end;
}

}  // namespace polydump
