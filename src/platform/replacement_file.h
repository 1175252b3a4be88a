// A new file made beside the file it is to replace and put in its place in one step once
// complete, so that a reader of the path sees the old file or the new one, never a part:
// after a failure, an interrupt or a power loss the old file is there as it was. Used by the
// command line's OutputFile for the point list and the picture.
#pragma once

#include <string>

namespace polydump {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  /// Removes a new file that was not put in place.
  ~ReplacementFile() { discard(); }

  /// Makes the new file in the folder of path (links already followed), under a short name of
  /// its own, so that any name that can exist can be replaced; an interrupt removes it. When a
  /// file stands at path the new one takes its permission bits and, where the system lets
  /// the user, its owner and group. 0, or the errno of the failure.
  int create(const std::string& path);
  int fd() const { return fd_; }
  /// Flushes the new file to the disk, puts it at path, then flushes the folder, so that the
  /// rename outlives a power loss; 0, or the errno of the failure, and then the new file is
  /// removed.
  int commit();
  /// Closes and removes the new file; the file at path stays as it was.
  void discard();

 private:
  /// Makes the new file under name and notes it for the interrupt handler, as one step that
  /// no interrupt divides; 0, or the errno of the failure (EEXIST when the name is taken).
  int create_named(const std::string& name);

  std::string path_;
  std::string temporary_;  // the new file's name: inside folder_ on POSIX, the whole path on Windows
#ifdef _WIN32
  std::wstring wide_temporary_;  // temporary_ as the wide calls take it, and the interrupt handler
#endif
  int folder_ = -1;        // POSIX: the folder, open, for the calls that take names inside it
  int fd_ = -1;
  bool created_ = false;   // the new file exists and is not yet in place
  int slot_ = -1;          // where the interrupt handler finds the new file
};

}  // namespace polydump
