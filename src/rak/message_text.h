// The messages of the installed C interface, written into the caller's buffer: the reader and
// the array loading tell their failures through it. Nothing is allocated, so that a failure is
// told even when memory has run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace polydump {

/// Writes the parts one after another into message, cut to message_size bytes with its
/// terminating null; nothing when message is null or message_size 0.
void put_message(char* message, std::size_t message_size, std::initializer_list<std::string_view> parts);

// Room for the decimal digits of any std::uint64_t.
inline constexpr std::size_t kDecimalDigits = 20;

/// The decimal digits of value, written in room.
std::string_view decimal(std::uint64_t value, char (&room)[kDecimalDigits]);

}  // namespace polydump
