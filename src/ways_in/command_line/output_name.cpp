#include "ways_in/command_line/output_name.h"

#include "ways_in/command_line/command_options.h"

namespace polydump {
namespace {

// The path as the system names its file. Windows drops the dots and spaces that end a name, so
// that "m.dxf." and "m.dxf " open m.dxf, whose point list is then m.rak; a name of nothing else
// ("..") stays.
std::string_view as_system_names_it(std::string_view path) {
#ifdef _WIN32
  const std::size_t separator = path.find_last_of("\\/:");
  const std::size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t last_kept = path.find_last_not_of(". ");
  if (last_kept != std::string_view::npos && last_kept >= name_start) path = path.substr(0, last_kept + 1);
#endif
  return path;
}

}  // namespace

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
  drawing = as_system_names_it(drawing);
  constexpr std::string_view kDrawingExtension = ".dxf";
  if (has_extension(drawing, kDrawingExtension)) drawing.remove_suffix(kDrawingExtension.size());
  return std::string(drawing).append(kPointListExtension);
}

}  // namespace polydump
