// Text put into the picture's XML, such as a file name or a layer code in its title. Names
// come from the file system and the drawing in whatever encoding they were made, while the
// picture is UTF-8: what is not is replaced, so that the picture always reads.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

/// Appends text to out as XML character data: markup characters as references, each byte that
/// is not part of valid UTF-8, and each control character XML does not allow, as U+FFFD.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace polydump
