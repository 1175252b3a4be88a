#include "platform/typed_arguments.h"

namespace polydump {

std::vector<std::string> typed_arguments(int argc, const char* const* argv) { return {argv, argv + argc}; }

}  // namespace polydump
