// The picture file that --svg names, written as the point list is: under a temporary name
// beside it, in its place only once complete. Used for a drawing's conversion and for a point
// list drawn alone.
#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "ways_in/command_line/output_file.h"

namespace polydump {

/// Opens out for the picture, unless it is the file read (input, shown as shown_input) or
/// the point list written (none when only a list is drawn); false after telling why.
bool open_picture(OutputFile& out, const std::string& picture, std::optional<FileIdentity> input,
                  const std::string& shown_input, const OutputFile* point_list);

}  // namespace polydump
