/*
 * Opens one output according to the kind inspect_output_target finds. A missing or regular file is
 * written through a ReplacementFile and committed into place at the end. A stream is opened and
 * owned here, and a descriptor such as standard output is written as it is. commit and discard
 * both end with fd_ at -1 and nothing owned, and the destructor discards whatever was not
 * committed.
 */
#include "ways_in/command_line/output_file.h"

#include <cerrno>

#include "platform/system_file.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {

std::string OutputFile::open(const std::string& target, bool positioned) {
  // Drops whatever an earlier open left, so one OutputFile can be opened again.
  discard();
  shown_ = shown_path(target, true);
  if (target == kStandardStream) {
    target_ = {TargetKind::descriptor, target, kStandardOutput};
  } else if (const int error = inspect_output_target(target, target_); error != 0) {
    return "cannot write " + shown_ + ": " + error_text(error);
  }
  switch (target_.kind) {
    case TargetKind::missing:
    case TargetKind::regular:
      // A file is never written in place: the bytes go to a replacement file. The message tells a
      // missing target apart from an existing file whose folder refuses the replacement.
      if (const int error = replacement_.create(target_.path); error != 0) {
        return (target_.kind == TargetKind::missing ? "cannot create " + shown_ + ": "
                                                    : "cannot replace " + shown_ + ": its folder takes no new file: ") +
               error_text(error);
      }
      fd_ = replacement_.fd();
      // Returns before the positioned check, which is left to streams and descriptors.
      return {};
    case TargetKind::stream:
      fd_ = open_stream_for_writing(target_.path.c_str());
      // As a failure later says what became of the output: a device that cannot be opened
      // (CON with no console) has nothing of it.
      if (fd_ < 0) return "cannot write " + shown_ + ": " + error_text(errno) + "; nothing is written to " + shown_;
      owns_fd_ = true;
      break;
    case TargetKind::descriptor:
      fd_ = target_.descriptor;
      break;
  }
  // A positioned output rewrites its start after the rest, which needs a seekable descriptor; a
  // stream opened here is closed again by discard.
  if (positioned && !can_position(fd_)) {
    discard();
    return "cannot write " + shown_ + ": the picture's start is written last, which a pipe or a terminal cannot take";
  }
  return {};
}

std::optional<FileIdentity> OutputFile::identity() const {
  switch (target_.kind) {
    case TargetKind::regular:
      // A regular target is identified by its path, and a descriptor by the file open on it, so
      // standard output redirected to a file has an identity.
      return regular_file_at(target_.path.c_str());
    case TargetKind::descriptor:
      return regular_file_on(fd_);
    default:
      return std::nullopt;
  }
}

bool OutputFile::same_as(const OutputFile& other) const {
  // A file yet to be made has no identity, so only equal path text matches: "a.rak" and "./a.rak"
  // count as different.
  if (target_.kind == TargetKind::missing) {
    return other.target_.kind == TargetKind::missing && target_.path == other.target_.path;
  }
  const std::optional<FileIdentity> mine = identity();
  // Both identities must be present, so a stream or pipe never matches anything.
  return mine && mine == other.identity();
}

int OutputFile::commit() {
  int error = 0;
  // A replacement's commit puts it in place; a descriptor this object does not own, such as
  // standard output, is left open.
  if (target_.kind == TargetKind::missing || target_.kind == TargetKind::regular) {
    error = replacement_.commit();
  } else if (owns_fd_) {
    error = close_file(fd_);
  }
  owns_fd_ = false;
  fd_ = -1;
  return error;
}

void OutputFile::discard() {
  replacement_.discard();
  if (owns_fd_) close_file(fd_);
  owns_fd_ = false;
  fd_ = -1;
}

std::string OutputFile::fate_after_failure() const {
  switch (target_.kind) {
    case TargetKind::missing:
      return shown_ + " is not created";
    case TargetKind::regular:
      return shown_ + " is left as it was";
    default:
      return "the part already written to " + shown_ + " stays there";
  }
}

}  // namespace polydump
