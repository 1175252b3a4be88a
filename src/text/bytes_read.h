// The bytes that the program has read from drawings and point lists, every reader and thread
// together: each block that a TextSource reads adds its size once, with a relaxed atomic add,
// so that the count costs nothing beside the reading. The command line's progress line reads it.
#pragma once

#include <atomic>
#include <cstdint>

namespace polydump {

/// The count since the program started.
std::atomic<std::uint64_t>& bytes_read();

}  // namespace polydump
