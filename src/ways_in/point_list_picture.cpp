/*
 * Reads a point list back and draws its records as an SVG picture, turning each failure into a
 * message that names the file and the cause. Both files are closed on every path before the result
 * is judged.
 */
#include "ways_in/point_list_picture.h"

#include <cerrno>
#include <cstring>

#include "picture/svg_picture.h"
#include "readers/point_list/point_list_reader.h"
#include "text/line_input.h"

namespace polydump {
namespace {

std::string cause(const char* what, const char* path, int error) {
  return std::string(what) + ' ' + path + ": " + std::strerror(error);
}

}  // namespace

PictureRun draw_point_list(const char* list_path, const char* picture_path) {
  LineInput list;
  if (!list.open(list_path)) return {false, cause("cannot open", list_path, errno)};
  SvgPicture picture;
  if (!picture.create(picture_path, list_path, {})) {
    // Saved first, since list.close() may change errno.
    const int error = errno;
    list.close();
    return {false, cause("cannot create", picture_path, error)};
  }
  const PointListFailure failure = read_point_list(list, picture);
  const int read_error = list.read_error();
  list.close();
  const bool written = picture.close();
  if (failure.failed && failure.line == 0) return {false, cause("cannot read", list_path, read_error)};
  if (failure.failed)
    return {false, std::string(list_path) + ", line " + std::to_string(failure.line) + " " + std::string(failure.what)};
  if (!written) return {false, std::string("cannot write ") + picture_path};
  return {true, {}};
}

}  // namespace polydump
