#include "ways_in/command_line/conversion_summary.h"

#include "text/name_decoder.h"
#include "text/shown_text.h"

namespace polydump {
namespace {

std::string quoted(std::string_view text) { return "\"" + shown_text(text, Quoting::quoted) + "\""; }

// The layer code as a layer list would show the name it stands for: a code copied from a list
// is shown as it was typed.
std::string quoted_code(std::string_view code) { return quoted(unescaped_text(code)); }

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
  NameDecoder decoder(held_by.encoding());
  std::string text = "; layers with polylines: ";
  for (const std::string& name : held_by.names()) {
    const std::string decoded = decoder.decoded(name);
    // Only the word scan, which compares bytes, misses a layer whose name is the code's text.
    if (decoded == layer || decoded == unescaped_text(layer)) {
      return ", which the word scan does not find: it compares the drawing's bytes (--reader entities takes the "
             "code as typed)";
    }
    if (name != *held_by.names().begin()) text += ", ";
    text += quoted(decoded);
  }
  if (held_by.more()) text += held_by.listable() ? " and more (--list-layers lists them)" : " and more";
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
    line += ", " + counted(counts.vertices, "vertex", "vertices") + " on layer " + quoted_code(layer);
    if (counts.before_join > counts.polylines)
      line += "; " + std::to_string(counts.before_join) + " polylines joined into " + std::to_string(counts.polylines);
    return line;
  }
  line += "nothing on layer " + quoted_code(layer);
  if (world != nullptr && world->stored_polylines != 0) {
    return line + "; the drawing stores " + counted(world->stored_polylines, "polyline", "polylines") +
           " of it that model space does not show (in paper space or in blocks never placed), which --geometry "
           "stored writes";
  }
  if (held_by != nullptr) line += hint(layer, *held_by, world != nullptr);
  return line;
}

}  // namespace polydump
