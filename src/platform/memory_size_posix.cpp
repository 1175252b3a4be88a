/*
 * Reads physical memory as the page count times the page size, both from sysconf.
 */
#include "platform/memory_size.h"

#include <unistd.h>

namespace polydump {

std::uint64_t physical_memory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 when it cannot tell, which yields the largest figure.
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace polydump
