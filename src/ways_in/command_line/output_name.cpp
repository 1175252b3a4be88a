#include "ways_in/command_line/output_name.h"

#include "ways_in/command_line/command_options.h"

namespace polydump {

bool has_extension(std::string_view path, std::string_view extension) {
  if (path.size() <= extension.size()) return false;
  const std::string_view end = path.substr(path.size() - extension.size());
  const char before = path[path.size() - end.size() - 1];
  bool same = before != '/' && before != '\\';
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = end[i];
    same &= (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == extension[i];
  }
  return same;
}

std::string default_output(std::string_view drawing) {
  if (drawing == kStandardStream) return std::string(kStandardStream);
  constexpr std::string_view kDrawingExtension = ".dxf";
  if (has_extension(drawing, kDrawingExtension)) drawing.remove_suffix(kDrawingExtension.size());
  return std::string(drawing).append(kPointListExtension);
}

}  // namespace polydump
