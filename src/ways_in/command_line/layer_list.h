// The command line's --list-layers for one drawing: every layer that holds polylines, with
// the polylines and vertices the chosen reader would write for it, one tab-separated line a
// layer, sorted by the bytes of its name in the drawing, the name decoded and shown as the
// layer code that takes it, on standard output.
#pragma once

#include <string>

#include "ways_in/command_line/command_options.h"

namespace polydump {

/// Lists the layers of drawing ("-" for standard input), after a line "DRAWING:" when
/// with_name; false when it could not, after telling why.
///
/// The entity reader lists the layers of the POLYLINE and LWPOLYLINE entities it converts.
/// The word scan finds layers by code, so it is run once for each layer of a POLYLINE or
/// VERTEX entity that the dialogue could take as a code; the others get 0 and 0. A drawing with
/// more layers than the bounds of layer_list_budget.h is not listed.
bool list_layers(const std::string& drawing, const CommandOptions& options, bool with_name);

}  // namespace polydump
