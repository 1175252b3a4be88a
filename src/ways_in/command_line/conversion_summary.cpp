#include "ways_in/command_line/conversion_summary.h"

#include <algorithm>

#include "text/name_decoder.h"
#include "text/shown_text.h"

namespace polydump {
namespace {

std::string in_quotes(std::string_view text) { return "\"" + shown_text(text, Quoting::quoted) + "\""; }

// The layer codes as a layer list would show the names they stand for: a code copied from a
// list is shown as it was typed.
std::string quoted_codes(std::span<const LayerCode> codes) {
  std::string text = codes.size() == 1 ? "layer " : "layers ";
  for (const LayerCode& code : codes) {
    if (&code != &codes.front()) text += ", ";
    text += in_quotes(unescaped_text(code.text));
  }
  return text;
}

// Whether name is one of the codes, as typed or as a layer list shows it.
bool is_code(std::string_view name, std::span<const LayerCode> codes) {
  return std::any_of(codes.begin(), codes.end(),
                     [&](const LayerCode& code) { return name == code.text || name == unescaped_text(code.text); });
}

std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Where polylines are when the chosen layer holds none that were written; for the world
// geometry (world) the layers of those it draws.
std::string hint(std::span<const LayerCode> codes, const LayerNames& held_by, bool world) {
  if (held_by.names().empty()) return world ? "; model space shows no polylines" : "; the drawing holds no polylines";
  const bool holds_code = std::any_of(codes.begin(), codes.end(),
                                      [&](const LayerCode& code) { return held_by.names().contains(code.text); });
  if (holds_code) {
    return ", which holds polylines in a layout the word scan does not read (--reader entities reads them)";
  }
  NameDecoder decoder(held_by.encoding());
  std::string text = "; layers with polylines: ";
  for (const std::string& name : held_by.names()) {
    const std::string decoded = decoder.decoded(name);
    // Only the word scan, which compares bytes, misses a layer whose name is the code's text.
    if (is_code(decoded, codes)) {
      return ", which the word scan does not find: it compares the drawing's bytes (--reader entities takes the "
             "code as typed)";
    }
    if (name != *held_by.names().begin()) text += ", ";
    text += in_quotes(decoded);
  }
  if (held_by.more()) text += held_by.listable() ? " and more (--list-layers lists them)" : " and more";
  return text;
}

// "3 polylines, 8 lines, 1 circle": the kinds of the point lists, or nothing when they are
// polylines alone.
std::string kinds_text(const KindCounts& kinds) {
  std::string text;
  bool others = false;
  for (std::size_t kind = 0; kind < kPathKinds; ++kind) {
    if (kinds[kind] == 0) continue;
    const PathKind named = static_cast<PathKind>(kind);
    others = others || named != PathKind::polyline;
    text += std::string(text.empty() ? "" : ", ") + counted(kinds[kind], kind_name(named), kind_plural(named));
  }
  return others ? text : std::string();
}

}  // namespace

std::string summary_line(std::string_view drawing, std::string_view output, RecordCounts counts, const KindCounts& kinds,
                         std::span<const LayerCode> codes, const LayerNames* held_by, const EntityReadNotes* world) {
  std::string line = std::string(drawing) + " -> " + std::string(output) + ": ";
  if (counts.polylines != 0 || counts.vertices != 0) {
    line += counted(counts.polylines, "polyline", "polylines");
    std::string within = kinds_text(kinds);
    if (world != nullptr && world->placed_polylines != 0) {
      within += std::string(within.empty() ? "" : "; ") + std::to_string(world->placed_polylines) +
                " through block placements";
    }
    if (!within.empty()) line += " (" + within + ")";
    line += ", " + counted(counts.vertices, "vertex", "vertices") + " on " + quoted_codes(codes);
    if (counts.before_join > counts.polylines)
      line += "; " + std::to_string(counts.before_join) + " polylines joined into " + std::to_string(counts.polylines);
    return line;
  }
  line += "nothing on " + quoted_codes(codes);
  if (world != nullptr && world->stored_polylines != 0) {
    return line + "; the drawing stores " + counted(world->stored_polylines, "polyline", "polylines") +
           (codes.size() == 1 ? " of it" : " of them") +
           " that model space does not show (in paper space or in blocks never placed), which --geometry "
           "stored writes";
  }
  if (held_by != nullptr) line += hint(codes, *held_by, world != nullptr);
  return line;
}

}  // namespace polydump
