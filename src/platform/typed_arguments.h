// The command line's arguments as the user typed them, as UTF-8 text. On Linux they are the
// bytes the program is given, which a terminal writes in UTF-8. On Windows the arguments the
// program is given are in the system's ANSI code page, where a letter outside it is lost, so
// they are taken from the wide command line instead. The command line takes its layer code so.
#pragma once

#include <string>
#include <vector>

namespace polydump {

/// The arguments of argv, the program's name first, as typed; argv's own bytes when the wide
/// command line is missing or does not split into as many arguments.
std::vector<std::string> typed_arguments(int argc, const char* const* argv);

}  // namespace polydump
