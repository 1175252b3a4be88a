// The machine's memory, as the system reports it. The join, which holds a drawing's point
// lists until it ends, takes a share of it as its budget.
#pragma once

#include <cstdint>

namespace polydump {

/// The bytes of physical memory; a large figure when the system does not tell.
std::uint64_t physical_memory();

}  // namespace polydump
