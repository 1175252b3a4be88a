// Which file a path or an open descriptor is, so that the command line can refuse an output
// that is its own input (the drawing, standard input, or the point list beside its picture),
// and tell which drawings of a batch share a file.
// Only regular files are told apart; a device or a pipe is written as a stream and can harm
// no file.
#pragma once

#include <cstdint>
#include <optional>

namespace polydump {

struct FileIdentity {
  std::uint64_t volume = 0;      // the device (the volume's serial number on Windows)
  std::uint64_t index = 0;       // the inode (the low half of the 128-bit file id on Windows)
  std::uint64_t index_high = 0;  // the high half of the file id on Windows, 0 on POSIX

  /// The same file. A volume of 0 is one the system did not tell, as Wine gives none for the
  /// standard handles: then the file ids alone decide.
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.index == b.index && a.index_high == b.index_high &&
           (a.volume == b.volume || a.volume == 0 || b.volume == 0);
  }
};

/// The regular file that path names, through whatever links or spellings; none for anything
/// else or when it cannot be looked at.
std::optional<FileIdentity> regular_file_at(const char* path);
/// The regular file open on fd; none for a pipe, a device or a closed descriptor.
std::optional<FileIdentity> regular_file_on(int fd);
/// The folder that path names, through whatever links or spellings; none for anything else
/// or when it cannot be looked at.
std::optional<FileIdentity> folder_at(const char* path);

}  // namespace polydump
