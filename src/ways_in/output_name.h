// Where a drawing's point-list file goes when the command line names none: beside the drawing,
// under the drawing's name with the extension .rak.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

/// The drawing's path with its ".dxf" extension, in any letter case, replaced by ".rak", or
/// ".rak" appended when it has none; standard output ("-") for standard input ("-").
std::string default_output(std::string_view drawing);

}  // namespace polydump
