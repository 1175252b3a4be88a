#include "platform/large_memory.h"

#include <cstdlib>

namespace polydump {

// Huge pages on Windows need a privilege that users rarely hold: the ordinary heap serves.
void* allocate_large(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void free_large(void* block) { std::free(block); }

// The heap's memory is backed as it is first written.
void populate_large(LargeBlock) {}

}  // namespace polydump
