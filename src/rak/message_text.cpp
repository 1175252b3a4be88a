#include "rak/message_text.h"

#include <cstdarg>
#include <cstdio>

namespace polydump {

void put_message(char* message, std::size_t message_size, const char* format, ...) {
  if (message == nullptr || message_size == 0) return;
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, message_size, format, arguments);
  va_end(arguments);
}

}  // namespace polydump
