// Tests on 64 bytes of text at once, one bit per byte in memory order: which bytes are a given
// byte, which lie between tokens. The readers find line ends and token ends a mask at a time
// with them. One program runs on any x86-64: the widest instructions the processor has (AVX-512,
// AVX2, else SSE2) are chosen when the program starts; other processors take a plain loop.
#pragma once

#include <cstdint>
#include <vector>

namespace polydump::sixty_four_bytes {

inline constexpr int kWidth = 64;

enum class Isa { bytewise, sse2, avx2, avx512 };

struct Kernels {
  Isa isa;
  /// Marks the bytes of p[0..63] equal to byte.
  std::uint64_t (*equal)(const char* p, char byte);
  /// Marks the bytes of p[0..63] that lie between tokens: white space, NUL or a carriage return.
  std::uint64_t (*between_tokens)(const char* p);
};

/// The kernels in use: the widest this processor runs, unless use() chose others.
extern const Kernels* active;

/// The instruction sets this processor runs, narrowest first.
std::vector<Isa> available();
/// Uses the kernels of isa from now on, one of available(): the tests hold each to the same
/// results.
void use(Isa isa);
/// The name of isa, for messages.
const char* name(Isa isa);

/// How many bytes are marked, summed in pairs, fours and eights: x86-64 has no population
/// count instruction of its own before its later extensions, and the library's stand-in is a
/// call.
constexpr int count(std::uint64_t marks) {
  marks = marks - ((marks >> 1) & 0x5555555555555555);
  marks = (marks & 0x3333333333333333) + ((marks >> 2) & 0x3333333333333333);
  marks = (marks + (marks >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((marks * 0x0101010101010101) >> 56);
}

inline std::uint64_t equal(const char* p, char byte) { return active->equal(p, byte); }
inline std::uint64_t between_tokens(const char* p) { return active->between_tokens(p); }

}  // namespace polydump::sixty_four_bytes
