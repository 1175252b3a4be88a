/*
 * Opens a drawing for reading, taking standard input for "-" without owning it, so that close
 * releases only a descriptor this class opened.
 */
#include "ways_in/command_line/drawing_file.h"

#include <cerrno>

#include "platform/system_file.h"
#include "ways_in/command_line/command_options.h"

namespace polydump {

int DrawingFile::open(const std::string& name) {
  // Reopening releases the previous file first; word_layers reopens one DrawingFile per layer.
  close();
  if (name == kStandardStream) {
    fd_ = kStandardInput;
    return 0;
  }
  fd_ = open_for_reading(name.c_str());
  if (fd_ < 0) return errno;
  owns_fd_ = true;
  return 0;
}

void DrawingFile::close() {
  if (owns_fd_) close_file(fd_);
  fd_ = -1;
  owns_fd_ = false;
}

}  // namespace polydump
