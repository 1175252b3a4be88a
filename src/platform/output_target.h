// What an output's path names before anything is written there, so that a file is replaced
// only where a file stands: a device, a pipe or a socket is written as it is (as sort -o and
// cp do), a folder is refused before the drawing is read, and a link leads to the file it
// points to. Used by the command line's OutputFile for the point list and the picture.
#pragma once

#include <string>

namespace polydump {

enum class TargetKind {
  missing,     // nothing there yet: a new file is made
  regular,     // a file, which a new one replaces
  stream,      // a device, a pipe or a socket (NUL or CON on Windows), opened and written as it is
  descriptor,  // a name of a descriptor the process holds: /dev/stdout, /dev/fd/N, /proc/self/fd/N
};

struct OutputTarget {
  TargetKind kind = TargetKind::missing;
  // missing, regular: the file to make or replace, links followed; stream: the path as given
  std::string path;
  int descriptor = -1;  // for TargetKind::descriptor
};

/// Looks at what path names; 0, or the errno that says why nothing may be written there:
/// EISDIR for a folder or a name that ends in a separator, EACCES for a file that the user may
/// not write (as root on POSIX, which may write any file, only a read-only file system
/// refuses), ELOOP for a circle of links, EBADF for a descriptor that is not open.
int inspect_output_target(const std::string& path, OutputTarget& target);

}  // namespace polydump
