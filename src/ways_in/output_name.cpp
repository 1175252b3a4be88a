/*
 * Derives the default output path from a drawing path, passing standard input's "-" through
 * unchanged.
 */
#include "ways_in/output_name.h"

#include "ways_in/command_options.h"

namespace polydump {

std::string default_output(std::string_view drawing) {
  if (drawing == kStandardStream) return std::string(kStandardStream);
  constexpr std::string_view kDrawingExtension = ".dxf";
  if (drawing.size() > kDrawingExtension.size()) {
    const std::string_view end = drawing.substr(drawing.size() - kDrawingExtension.size());
    // The size check above ensures that a character precedes the extension.
    const char before = drawing[drawing.size() - end.size() - 1];
    // A file named ".dxf" alone has a name and no extension.
    bool same = before != '/' && before != '\\';
    for (std::size_t i = 0; i < end.size(); ++i) {
      const char c = end[i];
      // ASCII upper case is folded to lower, so "MAP.DXF" becomes "MAP.rak", while "map.txt" fails
      // the match and becomes "map.txt.rak".
      same &= (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == kDrawingExtension[i];
    }
    if (same) drawing.remove_suffix(kDrawingExtension.size());
  }
  return std::string(drawing) + ".rak";
}

}  // namespace polydump
