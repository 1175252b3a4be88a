#include "ways_in/command_line/conversion_summary.h"

namespace polydump {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Where polylines are when the chosen layer holds none that were written; for the world
// geometry (world) the layers of those it draws.
std::string hint(std::string_view layer, const LayerNames& held_by, bool world) {
  if (held_by.names().empty()) return world ? "; model space shows no polylines" : "; the drawing holds no polylines";
  if (held_by.names().contains(layer)) {
    return ", which holds polylines in a layout the word scan does not read (--reader entities reads them)";
  }
  std::string text = "; layers with polylines: ";
  for (const std::string& name : held_by.names()) {
    if (name != *held_by.names().begin()) text += ", ";
    text += quoted(name);
  }
  if (held_by.more()) text += " and more (--list-layers lists them)";
  return text;
}

}  // namespace

std::string summary_line(std::string_view drawing, std::string_view output, RecordCounts counts,
                         std::string_view layer, const LayerNames* held_by, const EntityReadNotes* world) {
  std::string line = std::string(drawing) + " -> " + std::string(output) + ": ";
  if (counts.polylines != 0 || counts.vertices != 0) {
    line += counted(counts.polylines, "polyline", "polylines");
    if (world != nullptr && world->placed_polylines != 0)
      line += " (" + std::to_string(world->placed_polylines) + " through block placements)";
    return line + ", " + counted(counts.vertices, "vertex", "vertices") + " on layer " + quoted(layer);
  }
  line += "nothing on layer " + quoted(layer);
  if (world != nullptr && world->stored_polylines != 0) {
    return line + "; the drawing stores " + counted(world->stored_polylines, "polyline", "polylines") +
           " of it that model space does not show (in paper space or in blocks never placed), which --geometry "
           "stored writes";
  }
  if (held_by != nullptr) line += hint(layer, *held_by, world != nullptr);
  return line;
}

}  // namespace polydump
