/*
 * Opens the picture positioned, then refuses it when it is the input drawing or the point list
 * being written, telling why before anything is read.
 */
#include "ways_in/command_line/picture_output.h"

#include "ways_in/command_line/standard_streams.h"

namespace polydump {

bool open_picture(OutputFile& out, const std::string& picture, std::optional<FileIdentity> input,
                  const std::string& shown_input, const OutputFile* point_list) {
  if (const std::string problem = out.open(picture, true); !problem.empty()) {
    tell(problem);
    return false;
  }
  // Without an input identity the comparison is skipped and the picture is kept.
  if (input && out.identity() == input) {
    tell(shown_input + ": the picture " + out.shown() + " is that file itself; nothing is done");
    return false;
  }
  // same_as also catches two new files given by one path, which identities cannot compare.
  if (point_list != nullptr && out.same_as(*point_list)) {
    tell(shown_input + ": the picture " + out.shown() + " is the point list itself; nothing is done");
    return false;
  }
  return true;
}

}  // namespace polydump
