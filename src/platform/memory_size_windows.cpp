/*
 * Total physical memory from GlobalMemoryStatusEx, which needs dwLength set first; UINT64_MAX when
 * it fails.
 */
#include "platform/memory_size.h"

#include <windows.h>

namespace polydump {

std::uint64_t physical_memory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
  return status.ullTotalPhys;
}

}  // namespace polydump
