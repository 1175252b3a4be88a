#include "ways_in/command_line/picture_output.h"

#include "platform/system_file.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {
namespace {

bool names(const std::string& path, const std::string& other) {
  return !other.empty() && other != kStandardStream && (path == other || same_file(path.c_str(), other.c_str()));
}

}  // namespace

bool open_picture(OutputFile& out, const std::string& picture, const std::string& input, const std::string& shown_input,
                  const std::string& point_list) {
  const std::string shown_picture = shown_path(picture, true);
  if (names(picture, input)) {
    tell(shown_input + ": the picture " + shown_picture + " is that file itself; nothing is done");
    return false;
  }
  if (names(picture, point_list)) {
    tell(shown_input + ": the picture " + shown_picture + " is the point list itself; nothing is done");
    return false;
  }
  if (const int error = out.open(picture); error != 0) {
    tell("cannot create " + shown_picture + ": " + error_text(error));
    return false;
  }
  return true;
}

bool commit_picture(OutputFile& out, const std::string& picture) {
  if (const int error = out.commit(); error != 0) {
    const std::string shown_picture = shown_path(picture, true);
    tell("cannot write " + shown_picture + ": " + error_text(error) + "; " + shown_picture + " is left as it was");
    return false;
  }
  return true;
}

}  // namespace polydump
