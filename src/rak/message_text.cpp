/*
 * Writes messages into a caller's fixed buffer without allocating: put_message joins parts and
 * cuts them to fit, and decimal turns a count into digits held in a caller's array for one of
 * those parts.
 */
#include "rak/message_text.h"

#include <algorithm>
#include <charconv>

namespace polydump {

void put_message(char* message, std::size_t message_size, std::initializer_list<std::string_view> parts) {
  if (message == nullptr || message_size == 0) return;
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    const std::size_t taken = std::min(part.size(), message_size - 1 - length);
    std::copy_n(part.data(), taken, message + length);
    length += taken;
  }
  message[length] = '\0';
}

std::string_view decimal(std::uint64_t value, char (&room)[kDecimalDigits]) {
  // 20 digits hold 18446744073709551615, the largest std::uint64_t, so to_chars always fits.
  return {room, static_cast<std::size_t>(std::to_chars(room, room + kDecimalDigits, value).ptr - room)};
}

}  // namespace polydump
