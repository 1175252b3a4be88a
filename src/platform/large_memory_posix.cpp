#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace polydump {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* allocate_large(std::size_t bytes) {
  // Below a few huge pages the rounding would cost more than it gives.
  if (bytes < 2 * kHugePage) return std::malloc(bytes == 0 ? 1 : bytes);
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  if (rounded < bytes) return nullptr;
  void* const block = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
  // A hint: where the system gives no huge pages the memory is still good.
  if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void free_large(void* block) { std::free(block); }

void populate_large(LargeBlock block) {
#ifdef MADV_POPULATE_WRITE
  // Only what allocate_large took in huge pages is aligned for madvise.
  if (block.start != nullptr && block.bytes >= 2 * kHugePage) madvise(block.start, block.bytes, MADV_POPULATE_WRITE);
#else
  static_cast<void>(block);
#endif
}

}  // namespace polydump
