// The command line's arguments as the user typed them, as UTF-8 text. On Linux they are the
// bytes the program is given, which a terminal writes in UTF-8. On Windows the arguments the
// program is given are in the system's ANSI code page, where a letter outside it is lost or
// turned into a look-alike ("ｍａｐ１.dxf" into "map1.dxf"), so they are taken from the wide
// command line instead. The command line reads its options and paths so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace polydump {

/// The arguments of argv, the program's name first, as typed; argv's own bytes when the wide
/// command line is missing or does not split into as many arguments.
std::vector<std::string> typed_arguments(int argc, const char* const* argv);

/// Whether given, an argument's bytes as the program is given them, stand for typed, the same
/// argument as typed: on Windows whether the system's code page turns them back into that text,
/// not a look-alike; elsewhere whether they are the same bytes.
bool given_bytes_are_typed(std::string_view given, std::string_view typed);

}  // namespace polydump
