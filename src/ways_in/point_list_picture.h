// The picture of an existing point list: its records read back and drawn. The command line
// calls it for a .rak given as the only input with --svg.
#pragma once

#include <string>

namespace polydump {

struct PictureRun {
  bool ok;
  std::string message;  // when not ok: the file and the cause, for the user
};

/// Draws the point list at list_path as an SVG picture at picture_path, its title naming
/// list_path. After a failure the picture is incomplete; a caller that keeps earlier files
/// gives a temporary path and renames it only when ok.
PictureRun draw_point_list(const char* list_path, const char* picture_path);

}  // namespace polydump
