// Where a path of the dialogue ("C:\images\coast\map1.dxf") is opened on this system. The
// dialogue shows and composes paths in that form on every platform; the file functions take
// them through here, as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

/// On Windows the path as it stands, its bytes read in the system's ANSI code page as the
/// narrow calls read them, in UTF-8. Elsewhere the drive "C:" is the directory the program was
/// started in and every "\" is a "/": "C:\images\coast\map1.dxf" is "images/coast/map1.dxf".
std::string native_path(std::string_view shown);

}  // namespace polydump
