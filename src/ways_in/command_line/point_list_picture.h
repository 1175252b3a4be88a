// The picture of an existing point list: its records read back and drawn. The command line
// calls it for a .rak given as the only input with --svg.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

struct PictureRun {
  bool ok;
  std::string message;  // when not ok: the file and the cause, for the user
};

/// Draws the point list at list_path into picture_fd, an open new file such as the command
/// line's temporary output, which is left open. Messages and the picture's title name the
/// files as shown_list and shown_picture. After a failure the picture is incomplete.
PictureRun draw_point_list(const char* list_path, int picture_fd, std::string_view shown_list,
                           std::string_view shown_picture);

/// Draws the point list at list as the picture at picture, which takes its place only when
/// complete; false after telling why on standard error.
bool draw_list(const std::string& list, const std::string& picture);

}  // namespace polydump
