// A drawing named on the command line, open for a reader: the file, or standard input for "-".
#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"

namespace polydump {

class DrawingFile {
 public:
  DrawingFile() = default;
  DrawingFile(const DrawingFile&) = delete;
  DrawingFile& operator=(const DrawingFile&) = delete;
  ~DrawingFile() { close(); }

  /// Opens the drawing; 0, or the errno of the failure.
  int open(const std::string& name);
  int fd() const { return fd_; }
  /// The regular file open, to refuse an output that is the drawing; none for a pipe or a device.
  std::optional<FileIdentity> identity() const { return regular_file_on(fd_); }
  /// Closes the file; standard input stays open.
  void close();

 private:
  int fd_ = -1;
  bool owns_fd_ = false;
};

}  // namespace polydump
