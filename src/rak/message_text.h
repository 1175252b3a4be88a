// The messages of the installed C interface, written into the caller's buffer: the reader and
// the array loading tell their failures through it.
#pragma once

#include <cstddef>

namespace polydump {

/// Writes the printf-style text into message, cut to message_size bytes with its terminating
/// null; nothing when message is null or message_size 0.
[[gnu::format(printf, 3, 4)]] void put_message(char* message, std::size_t message_size, const char* format, ...);

}  // namespace polydump
