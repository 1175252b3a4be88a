// The command line's --list-layers for one drawing: every layer that holds polylines, with
// the polylines and vertices the chosen reader would write for it, one tab-separated line a
// layer, sorted by the bytes of its name in the drawing, the name decoded and shown as the
// layer code that takes it, on standard output in the drawing's turn.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "records/record_writer.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/command_options.h"

namespace polydump {

// A drawing's layers, from its reading until its turn to be printed.
struct LayerList {
  std::map<std::string, RecordCounts, std::less<>> layers;  // by the bytes of the names
  TextEncoding encoding;  // what the names are decoded with
};

/// The layers of drawing ("-" for standard input), the entity reader on up to threads threads
/// for a large drawing; nothing when they could not be listed, after telling why.
///
/// The entity reader lists the layers of the POLYLINE and LWPOLYLINE entities it converts.
/// The word scan finds layers by code, so it is run once for each layer of a POLYLINE or
/// VERTEX entity that the dialogue could take as a code; the others get 0 and 0. A drawing with
/// more layers than the bounds of layer_list_budget.h is not listed.
std::optional<LayerList> layer_list(const std::string& drawing, const CommandOptions& options, unsigned threads);

/// Prints the list of drawing, after a line "DRAWING:" when with_name; false when it could
/// not, after telling why.
bool print_layer_list(const std::string& drawing, const LayerList& list, bool with_name);

}  // namespace polydump
