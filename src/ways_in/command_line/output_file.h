// The point-list file of one conversion from the command line, written so that nothing is
// lost: into a new temporary file beside the target, put in the target's place in one step
// only when complete. A failed conversion leaves no partial file, and an earlier file of the
// target's name as it was. "-" is standard output, written as the records come.
#pragma once

#include <string>

namespace polydump {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Removes a temporary file that was not put in place.
  ~OutputFile() { discard(); }

  /// Creates the temporary file for target, or takes standard output for "-"; 0, or the errno
  /// of the failure.
  int open(const std::string& target);
  /// Where the records go.
  int fd() const { return fd_; }
  /// Closes the temporary file and puts it in the target's place; 0, or the errno of the
  /// failure, and then the temporary file is removed.
  int commit();
  /// Closes and removes the temporary file, leaving the target as it was.
  void discard();

 private:
  std::string target_;
  std::string temporary_;  // empty for standard output, and once committed or discarded
  int fd_ = -1;
};

}  // namespace polydump
