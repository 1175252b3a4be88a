// The layers of a drawing's POLYLINE and VERTEX entities, read as DXF groups: the layer codes
// by which the word scan can find polylines and vertices. The command line's layer list runs
// the word scan once for each of them.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "readers/entities/group_input.h"
#include "text/text_encoding.h"

namespace polydump {

/// Adds to layers the layer of every POLYLINE and VERTEX entity of the drawing (its first
/// group 8, or "0"), at most max_layers of them; false when there were more. Tells encoding
/// the header variables that say how the names are written. Reading ends, without a word,
/// where the drawing stops being a DXF group structure: what was found before stays.
bool polyline_entity_layers(GroupInput& input, std::set<std::string, std::less<>>& layers, std::size_t max_layers,
                            DrawingEncoding& encoding);

}  // namespace polydump
