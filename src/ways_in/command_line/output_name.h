// Where a drawing's point-list file goes when the command line names none: beside the drawing,
// under the drawing's name with the extension .rak. And how a point list is told by its name.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

// What a point list's name ends in; a .rak given alone with --svg is drawn, not converted.
inline constexpr std::string_view kPointListExtension = ".rak";

/// Whether the name at the end of path has extension (such as ".rak"), in any letter case; a
/// file named ".rak" alone has a name and no extension.
bool has_extension(std::string_view path, std::string_view extension);

/// The drawing's path with its ".dxf" extension, in any letter case, replaced by ".rak", or
/// ".rak" appended when it has none, the name taken as the system takes it (on Windows without
/// the dots and spaces that end it); standard output ("-") for standard input ("-").
std::string default_output(std::string_view drawing);

}  // namespace polydump
