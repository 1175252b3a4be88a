/*
 * Builds the 64-byte tests for each instruction set and chooses one table of them at start. The
 * bytewise and SSE2 tables put four sixteen-byte masks side by side through by_sixteen. AVX2 joins
 * two 32-byte masks, and AVX-512 compares the whole 64 bytes into a mask in one step. available()
 * probes the processor, widest() takes the last set it lists, and active starts as that table
 * until use() replaces it.
 */
#include "platform/sixty_four_bytes.h"

#include "platform/sixteen_bytes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define POLYDUMP_X86_KERNELS 1
#endif

namespace polydump::sixty_four_bytes {
namespace {

// Four sixteen-byte masks side by side.
template <typename Sixteen>
std::uint64_t by_sixteen(const char* p, Sixteen sixteen) {
  std::uint64_t marks = 0;
  // Chunk i's mask moves up by i bits, so bit 3 of the chunk at p + 32 becomes bit 35 and bits
  // follow memory order.
  for (int i = 0; i < kWidth; i += sixteen_bytes::kWidth) marks |= std::uint64_t{sixteen(p + i)} << i;
  return marks;
}

std::uint64_t equal_bytewise(const char* p, char byte) {
  // The lambda holds byte, so by_sixteen can call it with a pointer alone.
  return by_sixteen(p, [byte](const char* q) { return sixteen_bytes::equal_bytewise(q, byte); });
}
std::uint64_t between_tokens_bytewise(const char* p) { return by_sixteen(p, sixteen_bytes::between_tokens_bytewise); }

// Every build has this table, and kernels_of falls back to it.
constexpr Kernels kBytewise{Isa::bytewise, equal_bytewise, between_tokens_bytewise};

#ifdef POLYDUMP_X86_KERNELS

std::uint64_t equal_sse2(const char* p, char byte) {
  return by_sixteen(p, [byte](const char* q) { return sixteen_bytes::equal(q, byte); });
}
std::uint64_t between_tokens_sse2(const char* p) { return by_sixteen(p, sixteen_bytes::between_tokens); }

// Two 32-byte halves; the AVX2 forms of the SSE2 tests in sixteen_bytes.h.
__attribute__((target("avx2"))) std::uint32_t equal_half_avx2(const char* p, char byte) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  // Each compared byte is 0xFF or 0, and movemask takes each byte's top bit, so bit k is set
  // exactly when p[k] equals byte.
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(byte))));
}

__attribute__((target("avx2"))) std::uint32_t between_tokens_half_avx2(const char* p) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  // Tab to carriage return are 9 to 13: after subtracting 9 they are the bytes at most 4.
  const __m256i from_tab = _mm256_sub_epi8(bytes, _mm256_set1_epi8('\t'));
  // The minimum with 4 equals the value only when that value, taken unsigned, is at most 4. '\n'
  // gives 1 and is marked, and 'A' gives 56 and is not. A byte below tab wraps past 4, so NUL
  // needs its own test.
  const __m256i controls = _mm256_cmpeq_epi8(_mm256_min_epu8(from_tab, _mm256_set1_epi8('\r' - '\t')), from_tab);
  const __m256i nul_or_space = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()),
                                               _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(controls, nul_or_space)));
}

__attribute__((target("avx2"))) std::uint64_t equal_avx2(const char* p, char byte) {
  // Each half is widened before the shift, since a 32-bit value shifted by 32 is undefined. The
  // second half fills bits 32 to 63.
  return std::uint64_t{equal_half_avx2(p, byte)} | std::uint64_t{equal_half_avx2(p + 32, byte)} << 32;
}

__attribute__((target("avx2"))) std::uint64_t between_tokens_avx2(const char* p) {
  return std::uint64_t{between_tokens_half_avx2(p)} | std::uint64_t{between_tokens_half_avx2(p + 32)} << 32;
}

// One 64-byte vector; comparisons give the mask directly.
__attribute__((target("avx512f,avx512bw"))) std::uint64_t equal_avx512(const char* p, char byte) {
  const __m512i bytes = _mm512_loadu_si512(p);
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(byte));
}

__attribute__((target("avx512f,avx512bw"))) std::uint64_t between_tokens_avx512(const char* p) {
  const __m512i bytes = _mm512_loadu_si512(p);
  const __m512i from_tab = _mm512_sub_epi8(bytes, _mm512_set1_epi8('\t'));
  // The unsigned at-most comparison gives the control-byte mask directly, with no minimum needed.
  return _mm512_cmple_epu8_mask(from_tab, _mm512_set1_epi8('\r' - '\t')) |
         _mm512_cmpeq_epi8_mask(bytes, _mm512_setzero_si512()) | _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' '));
}

constexpr Kernels kSse2{Isa::sse2, equal_sse2, between_tokens_sse2};
constexpr Kernels kAvx2{Isa::avx2, equal_avx2, between_tokens_avx2};
constexpr Kernels kAvx512{Isa::avx512, equal_avx512, between_tokens_avx512};

#endif

// Without the x86 kernels, every set falls to the bytewise table, and so does any value outside
// the listed cases.
const Kernels& kernels_of(Isa isa) {
  switch (isa) {
#ifdef POLYDUMP_X86_KERNELS
    case Isa::avx512:
      return kAvx512;
    case Isa::avx2:
      return kAvx2;
    case Isa::sse2:
      return kSse2;
#endif
    default:
      return kBytewise;
  }
}

// available() lists sets narrowest first and always starts with bytewise, so back() is never empty
// and is the widest.
const Kernels* widest() { return &kernels_of(available().back()); }

}  // namespace

// This runs while static objects are set up, so the processor is probed before main.
const Kernels* active = widest();

std::vector<Isa> available() {
  std::vector<Isa> isas{Isa::bytewise};
#ifdef POLYDUMP_X86_KERNELS
  // SSE2 is part of x86-64 itself; the others the processor and the system must both support,
  // which the compiler's check asks of both.
  isas.push_back(Isa::sse2);
  // __builtin_cpu_supports needs this call first when it runs during static initialization, as the
  // initializer of active does.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) isas.push_back(Isa::avx2);
  // Pushing in this order keeps the list narrowest first, as widest() relies on.
  if (__builtin_cpu_supports("avx512bw")) isas.push_back(Isa::avx512);
#endif
  return isas;
}

// Every later call through equal and between_tokens goes to this table.
void use(Isa isa) { active = &kernels_of(isa); }

const char* name(Isa isa) {
  switch (isa) {
    case Isa::bytewise:
      return "bytewise";
    case Isa::sse2:
      return "sse2";
    case Isa::avx2:
      return "avx2";
    case Isa::avx512:
      return "avx512";
  }
  // This is reached only by a value outside the four enumerators, such as one cast from an
  // integer.
  return "?";
}

}  // namespace polydump::sixty_four_bytes
