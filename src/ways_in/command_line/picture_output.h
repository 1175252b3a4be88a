// The picture file that --svg names, written as the point list is: under a temporary name
// beside it, in its place only once complete. Used for a drawing's conversion and for a point
// list drawn alone.
#pragma once

#include <string>

#include "ways_in/command_line/output_file.h"

namespace polydump {

/// Opens out for the picture, unless it names the file read (shown as shown_input) or the
/// point list written (empty for none); false after telling why.
bool open_picture(OutputFile& out, const std::string& picture, const std::string& input, const std::string& shown_input,
                  const std::string& point_list);

/// Puts the complete picture in its place; false after telling why.
bool commit_picture(OutputFile& out, const std::string& picture);

}  // namespace polydump
