#include "ways_in/command_line/point_list_picture.h"

#include <cerrno>
#include <cstring>

#include "picture/svg_picture.h"
#include "readers/point_list/point_list_reader.h"
#include "text/line_input.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/picture_output.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {
namespace {

std::string cause(std::string_view what, std::string_view path, int error) {
  std::string text(what);
  text.append(" ").append(path).append(": ").append(std::strerror(error));
  return text;
}

}  // namespace

PictureRun draw_point_list(const char* list_path, int picture_fd, std::string_view shown_list,
                           std::string_view shown_picture) {
  LineInput list;
  if (!list.open(list_path)) return {false, cause("cannot open", shown_list, errno)};
  SvgPicture picture;
  picture.attach(picture_fd, shown_list, {});
  const PointListFailure failure = read_point_list(list, picture);
  const int read_error = list.read_error();
  list.close();
  const bool written = picture.close();
  if (failure.failed && failure.line == 0) return {false, cause("cannot read", shown_list, read_error)};
  if (failure.failed) {
    std::string text(shown_list);
    text.append(", line ").append(std::to_string(failure.line)).append(" ").append(failure.what);
    return {false, text};
  }
  if (!written) return {false, cause("cannot write", shown_picture, picture.write_error())};
  return {true, {}};
}

bool draw_list(const std::string& list, const std::string& picture) {
  OutputFile out;
  const std::string shown_list = shown_path(list, false);
  if (!open_picture(out, picture, regular_file_at(list.c_str()), shown_list, nullptr)) return false;
  const PictureRun run = draw_point_list(list.c_str(), out.fd(), shown_list, out.shown());
  if (!run.ok) {
    tell(run.message + "; " + out.fate_after_failure());
    return false;
  }
  if (const int error = out.commit(); error != 0) {
    tell("cannot write " + out.shown() + ": " + error_text(error) + "; " + out.fate_after_failure());
    return false;
  }
  return true;
}

}  // namespace polydump
