#include "numbers/value_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define POLYDUMP_VALUE_FORMAT_SSE2 1
#endif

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

// The digits of two numbers below 10^8, eight each, one a byte, the most significant in the
// lowest byte: a value's whole part and its decimals, converted together.
struct EightDigits {
  std::uint64_t first, second;
};

#ifdef POLYDUMP_VALUE_FORMAT_SSE2

// The eight digits of n < 10^8 in the eight 16-bit lanes of a vector, the most significant
// first (Wojciech Mula's method): n split by 10^4 into two halves of four digits, each half
// times 4 copied into four lanes, which multiplications keeping the high halves divide by
// 1000, 100, 10 and 1; each lane less ten times the lane before it is then one digit.
__m128i eight_digit_lanes(std::uint32_t n) {
  const __m128i value = _mm_cvtsi32_si128(static_cast<int>(n));
  // n / 10^4 as n * 0xD1B71759 / 2^45, exact below 10^8.
  const __m128i high = _mm_srli_epi64(_mm_mul_epu32(value, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
  const __m128i low = _mm_sub_epi32(value, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
  const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
  const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
  // 4h * 8389 / 2^16 * 2^7 / 2^16 = h * 8389 / 2^23, about h / 1000; and so on down to h / 1.
  const __m128i reciprocals = _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
  const __m128i shifts = _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768);
  const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, reciprocals), shifts);
  const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16);
  return _mm_sub_epi16(quotients, tens);
}

EightDigits eight_digits_of_both(std::uint32_t first, std::uint32_t second) {
  const __m128i bytes = _mm_packus_epi16(eight_digit_lanes(first), eight_digit_lanes(second));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(bytes)),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bytes, bytes)))};
}

#else

// The digits of n < 10^8, all eight at once, by multiplications that divide by 100 and then
// by 10 in every lane of the word (10486 / 2^20 and 103 / 2^10 are close enough to 1/100
// and 1/10 below 10^4 and 10^2).
std::uint64_t eight_digits(std::uint32_t n) {
  const std::uint64_t halves = n / 10000 | std::uint64_t{n % 10000} << 32;
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | (halves - 100 * hundreds) << 16;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return tens | (pairs - 10 * tens) << 8;
}

EightDigits eight_digits_of_both(std::uint32_t first, std::uint32_t second) {
  return {eight_digits(first), eight_digits(second)};
}

#endif

// Writes eight digits as text, all eight bytes, the lowest byte first.
void write_digits(std::uint64_t digits, char* out) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;  // '0' in every byte
  digits += kZeros;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &digits, sizeof digits);
  } else {
    for (std::size_t i = 0; i < sizeof digits; ++i) out[i] = static_cast<char>(digits >> (8 * i));
  }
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
    // Without a branch: the rest is as often above half as below.
    decimals += static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & decimals);
  }
  if (decimals == kMillion) {
    ++whole;
    decimals = 0;
  }

  if (negative) *out++ = '-';  // the whole part is at least 4, so a digit is non-zero
  // Survey coordinates have at most eight integer digits, converted with the decimals.
  constexpr std::uint64_t kEightDigits = 100'000'000;
  const bool short_whole = whole < kEightDigits;
  const EightDigits digits =
      eight_digits_of_both(short_whole ? static_cast<std::uint32_t>(whole) : 0, static_cast<std::uint32_t>(decimals));
  if (short_whole) {
    const int leading_zeros = std::countr_zero(digits.first) / 8;
    write_digits(digits.first >> (8 * leading_zeros), out);
    out += 8 - leading_zeros;
  } else {
    out = std::to_chars(out, out + 20, whole).ptr;
  }
  *out++ = '.';
  // The six decimals: the last six of eight digits, two zeros first.
  write_digits(digits.second >> 16, out);
  return out + 6;
}

}  // namespace

char* format_value(double value, char* out) {
  // Survey values first: an infinity, a not-a-number and a zero all fail this test.
  const double magnitude = std::fabs(value);
  if (magnitude >= kIntegerLow && magnitude < kIntegerHigh) return format_by_integers(magnitude, value < 0, out);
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
  char* end = std::to_chars(out, out + kMaxValueChars, value, std::chars_format::fixed, 6).ptr;
  // A negative value that rounds to zero shows no sign.
  if (*out == '-' && std::all_of(out + 1, end, [](char c) { return c == '0' || c == '.'; })) {
    std::memmove(out, out + 1, static_cast<std::size_t>(end - out - 1));
    --end;
  }
  return end;
}

}  // namespace polydump
