/*
 * Turns a point list file back into an SVG picture. draw_point_list feeds each record from a
 * PointListReader to an SvgPicture that writes to the caller's descriptor, then picks one failure
 * to report. draw_list wraps it with the command line's output file. It commits that file only
 * after a successful run; otherwise it tells why on standard error, with what became of the
 * output.
 */
#include "ways_in/command_line/point_list_picture.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "picture/svg_picture.h"
#include "platform/system_file.h"
#include "rak/point_list_reader.h"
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

// Adapts the reader's callback to read_some: the opaque pointer must be the address of an int
// descriptor, as draw_point_list passes &fd.
long read_file(void* fd, char* data, std::size_t size) { return read_some(*static_cast<int*>(fd), data, size); }

}  // namespace

PictureRun draw_point_list(const char* list_path, int picture_fd, std::string_view shown_list,
                           std::string_view shown_picture) {
  int fd = open_for_reading(list_path);
  if (fd < 0) return {false, cause("cannot open", shown_list, errno)};
  SvgPicture picture;
  picture.attach(picture_fd, shown_list, {});
  // The reader holds its 64 KiB block in itself: kept off the stack.
  const auto list = std::make_unique<PointListReader>(read_file, &fd);
  PointRecord record;
  PointListReader::Step step;
  while ((step = list->next(record)) == PointListReader::Step::record)
    picture.record(record.code, record.first, record.second);
  // The list is closed and the picture finished before any outcome is checked, so both are settled
  // whichever failure is reported.
  close_file(fd);
  const bool written = picture.close();
  // A read error outranks a malformed line, and both outrank a failed write of the picture.
  if (list->read_error() != 0) return {false, cause("cannot read", shown_list, list->read_error())};
  if (step == PointListReader::Step::wrong) {
    std::string text(shown_list);
    text.append(", line ").append(std::to_string(list->line())).append(" ").append(list->what());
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
  // The output file takes its place only after the whole picture was drawn; a failed commit is
  // reported with the output's fate.
  if (const int error = out.commit(); error != 0) {
    tell("cannot write " + out.shown() + ": " + error_text(error) + "; " + out.fate_after_failure());
    return false;
  }
  return true;
}

}  // namespace polydump
