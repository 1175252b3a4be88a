// One drawing converted from the command line: the drawing opened, its point-list file
// written with the chosen reader through an OutputFile, then the summary line, or the
// failure told on standard error.
#pragma once

#include <string>

#include "ways_in/command_line/command_options.h"

namespace polydump {

/// Converts drawing into output ("-" for the standard streams), the entity reader on up to
/// threads threads for a large drawing; false when it could not, after telling why.
bool convert_drawing(const std::string& drawing, const std::string& output, const CommandOptions& options,
                     unsigned threads);

}  // namespace polydump
