// Tests on sixteen bytes of text at once, one bit per byte in memory order: which bytes lie
// between tokens, which are digits, which are a given byte. The text input finds the ends of
// white space and of tokens with them, the group input reads group codes and the number
// reading short values, each without a branch for every byte. On x86-64 SSE2 gives each mask
// in a few instructions; other targets build the same masks byte by byte. Longer runs of bytes
// take the 64-byte masks of sixty_four_bytes.h.
#pragma once

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define POLYDUMP_SIXTEEN_BYTES_SSE2 1
#endif

namespace polydump::sixteen_bytes {

inline constexpr int kWidth = 16;
inline constexpr std::uint32_t kAll = 0xFFFF;

/// Whether the byte c lies between tokens: white space, NUL or a carriage return.
constexpr bool is_between_tokens(char c) { return c == ' ' || c == '\0' || (c >= '\t' && c <= '\r'); }

/// Marks the bytes of p[0..15] that lie between tokens, byte by byte.
inline std::uint32_t between_tokens_bytewise(const char* p) {
  std::uint32_t marks = 0;
  for (int i = 0; i < kWidth; ++i) marks |= std::uint32_t{is_between_tokens(p[i])} << i;
  return marks;
}

/// Marks the bytes of p[0..15] equal to byte, byte by byte.
inline std::uint32_t equal_bytewise(const char* p, char byte) {
  std::uint32_t marks = 0;
  for (int i = 0; i < kWidth; ++i) marks |= std::uint32_t{p[i] == byte} << i;
  return marks;
}

/// Marks the bytes of p[0..15] that are decimal digits, byte by byte.
inline std::uint32_t digits_bytewise(const char* p) {
  std::uint32_t marks = 0;
  for (int i = 0; i < kWidth; ++i) marks |= std::uint32_t{p[i] >= '0' && p[i] <= '9'} << i;
  return marks;
}

#ifdef POLYDUMP_SIXTEEN_BYTES_SSE2

/// Marks the bytes of p[0..15] that lie between tokens.
inline std::uint32_t between_tokens(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Tab to carriage return are 9 to 13: after subtracting 9 they are the bytes at most 4.
  const __m128i from_tab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8('\r' - '\t')), from_tab);
  const __m128i nul_or_space =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(controls, nul_or_space)));
}

/// Marks the bytes of p[0..15] equal to byte.
inline std::uint32_t equal(const char* p, char byte) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}

/// Marks the bytes of p[0..15] that are decimal digits.
inline std::uint32_t digits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // The digits are the bytes at most 9 after subtracting '0'.
  const __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero)));
}

#else

inline std::uint32_t between_tokens(const char* p) { return between_tokens_bytewise(p); }
inline std::uint32_t equal(const char* p, char byte) { return equal_bytewise(p, byte); }
inline std::uint32_t digits(const char* p) { return digits_bytewise(p); }

#endif

}  // namespace polydump::sixteen_bytes
