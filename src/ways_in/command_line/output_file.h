// The point list's or the picture's file of one run from the command line, written so that
// nothing is lost: a file is replaced only once the new one is complete (ReplacementFile), a
// device, a pipe or a descriptor's name such as /dev/stdout is written as it is, never
// replaced, and "-" is standard output. Where nothing may be written (a folder, a file the
// user may not write) it says so before the drawing is read.
#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/output_target.h"
#include "platform/replacement_file.h"

namespace polydump {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { discard(); }

  /// Opens the output at target, "-" for standard output; positioned when its start is written
  /// last, as the picture's is, which a pipe cannot take. Empty, or the message that tells why
  /// it cannot be written ("cannot write outdir: Is a directory").
  std::string open(const std::string& target, bool positioned);
  /// Where the bytes go.
  int fd() const { return fd_; }
  /// How messages name the output: its path, or "standard output".
  const std::string& shown() const { return shown_; }
  /// The regular file that is written or replaced, to refuse an output that is an input;
  /// none for a device, a pipe or a file yet to be made.
  std::optional<FileIdentity> identity() const;
  /// Whether both name one file: the same regular file, or the same path for one yet to be made.
  bool same_as(const OutputFile& other) const;
  /// Puts the complete output in its place; 0, or the errno of the failure, and then an
  /// earlier file stays as it was.
  int commit();
  /// Leaves the target as it was; what was written to a stream stays written.
  void discard();
  /// What a failure leaves at the target, for the end of a message: "map1.rak is left as it
  /// was", "map1.rak is not created", or for a stream "the part already written to X stays there".
  std::string fate_after_failure() const;

 private:
  OutputTarget target_;
  std::string shown_;
  ReplacementFile replacement_;
  int fd_ = -1;
  bool owns_fd_ = false;  // a stream opened here, closed by commit or discard
};

}  // namespace polydump
