#include "platform/output_target.h"

#include <cerrno>
#include <charconv>
#include <string_view>

#ifdef _WIN32
#include <windows.h>

#include "platform/system_file.h"
#include "platform/windows_path.h"
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace polydump {
namespace {

bool ends_in_separator(const std::string& path) {
#ifdef _WIN32
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
#else
  return !path.empty() && path.back() == '/';
#endif
}

#ifdef _WIN32
// The path of the file open as file, at the end of any link, in UTF-8; empty when the system
// cannot tell it.
std::string final_path_of(HANDLE file) {
  std::wstring final_path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(file, final_path.data(), static_cast<DWORD>(final_path.size()),
                                                   VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < final_path.size()) return utf8_path(std::wstring_view(final_path.data(), length));
    final_path.resize(length);  // the size needed, its terminating null counted
  }
}

int inspect(const std::string& path, OutputTarget& target) {
  std::wstring wide;
  if (!windows_path(path, wide)) return errno;
  // No access asked, only what the file is; a folder needs the backup flag to be opened.
  const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    // A device such as CON may refuse to be opened without access; opening it to write says
    // whether it can be written.
    target = {missing ? TargetKind::missing : TargetKind::stream, path};
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  int error = 0;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    target = {TargetKind::stream, path};
  } else if (!GetFileInformationByHandle(file, &info)) {
    error = errno_of_last_error();
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = EISDIR;
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
    error = EACCES;
  } else {
    // The file at the end of any link, which is what gets replaced.
    const std::string final_path = final_path_of(file);
    target = {TargetKind::regular, final_path.empty() ? path : final_path};
  }
  CloseHandle(file);
  return error;
}
#else
// Links followed before giving up, as the system's own limit (40 on Linux).
constexpr int kMostLinks = 40;

// The descriptor that a path such as /dev/stdout names, or -1. Such a path is a link to
// /proc/self/fd/N, which itself leads nowhere a file could be made: "pipe:[1234]" for a pipe.
int descriptor_named(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view number = path.substr(folder.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    if (error == std::errc() && end == number.data() + number.size() && !number.empty()) return fd;
  }
  return -1;
}

// Where the link at path leads, a relative link taken from the link's own folder; 0 or errno.
int follow_link(std::string& path) {
  char link[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
  if (length < 0) return errno;
  if (static_cast<std::size_t>(length) == sizeof link) return ENAMETOOLONG;
  const std::string_view leads_to(link, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (leads_to.starts_with('/') || slash == std::string::npos) {
    path = leads_to;
  } else {
    path.resize(slash + 1);
    path += leads_to;
  }
  return 0;
}

int inspect(const std::string& given, OutputTarget& target) {
  std::string path = given;
  for (int links = 0; links <= kMostLinks; ++links) {
    if (const int fd = descriptor_named(path); fd >= 0) {
      target = {TargetKind::descriptor, path, fd};
      return ::fcntl(fd, F_GETFD) < 0 ? EBADF : 0;
    }
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) return errno;
      target = {TargetKind::missing, path};
      return 0;
    }
    if (S_ISLNK(status.st_mode)) {
      if (const int error = follow_link(path); error != 0) return error;
      continue;
    }
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) {
      target = {TargetKind::stream, given};
      return 0;
    }
    // The effective user's right, as open() would judge it: root may write any file.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    target = {TargetKind::regular, path};
    return 0;
  }
  return ELOOP;
}
#endif

}  // namespace

int inspect_output_target(const std::string& path, OutputTarget& target) {
  // A name ending in a separator names a folder, whether or not one stands there.
  if (ends_in_separator(path)) return EISDIR;
  return inspect(path, target);
}

}  // namespace polydump
