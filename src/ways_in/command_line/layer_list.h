// The command line's --list-layers for one drawing: every layer that holds polylines, with
// the polylines and vertices the chosen reader would write for it, one tab-separated line a
// layer, sorted by the layer's bytes, printed on standard output in the drawing's turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ways_in/command_line/command_options.h"

namespace polydump {

/// The layer list of drawing ("-" for standard input), after a line "DRAWING:" when
/// with_name; nothing when it could not be made, after telling why.
///
/// The entity reader lists the layers of the POLYLINE and LWPOLYLINE entities it converts.
/// The word scan finds layers by code, so it is run once for each layer of a POLYLINE or
/// VERTEX entity that the dialogue could take as a code; the others get 0 and 0.
std::optional<std::string> layer_list(const std::string& drawing, const CommandOptions& options, bool with_name);

/// Writes a layer list to standard output; false when it could not, after telling why.
bool print_layer_list(std::string_view list);

}  // namespace polydump
