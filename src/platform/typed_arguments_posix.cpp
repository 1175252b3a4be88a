/*
 * On POSIX the arguments are kept as given, so given and typed match byte for byte.
 */
#include "platform/typed_arguments.h"

namespace polydump {

std::vector<std::string> typed_arguments(int argc, const char* const* argv) { return {argv, argv + argc}; }

bool given_bytes_are_typed(std::string_view given, std::string_view typed) { return given == typed; }

}  // namespace polydump
