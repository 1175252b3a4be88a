#include "platform/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/windows_path.h"
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace polydump {
namespace {

#ifdef _WIN32
// Text mode would turn CR LF into LF when reading and LF into CR LF when writing, and end a
// read at Ctrl-Z, all of which the streams already do in exactly the same way everywhere.
constexpr int kOpenFlags = O_BINARY | O_NOINHERIT;
#else
constexpr int kOpenFlags = O_CLOEXEC;
#endif

// The path opened as open(2) opens it; on Windows through the wide call, so that a name
// outside the system's code page names its own file, not a look-alike.
int open_path(const char* path, int flags) {
#ifdef _WIN32
  std::wstring wide;
  if (!windows_path(path, wide)) return -1;
  return ::_wopen(wide.c_str(), flags | kOpenFlags, _S_IREAD | _S_IWRITE);
#else
  return ::open(path, flags | kOpenFlags, 0666);
#endif
}

}  // namespace

int open_for_reading(const char* path) { return open_path(path, O_RDONLY); }

int create_for_writing(const char* path) { return open_path(path, O_WRONLY | O_CREAT | O_TRUNC); }

#ifdef _WIN32
int open_stream_for_writing(const char* path) {
  const int fd = open_path(path, O_WRONLY);
  if (fd < 0 || GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) return fd;
  ::close(fd);
  errno = EACCES;
  return -1;
}

bool can_position(int fd) { return _lseeki64(fd, 0, SEEK_CUR) >= 0; }

bool can_read_again(const char* path) {
  std::wstring wide;
  if (!windows_path(path, wide)) return true;  // opening it will tell what is wrong
  const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;  // opening it will tell what is wrong
  const bool on_disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return on_disk;
}
#else
// No O_NOCTTY would let a terminal named as the output become the process's controlling one.
int open_stream_for_writing(const char* path) { return open_path(path, O_WRONLY | O_NOCTTY); }

bool can_position(int fd) { return ::lseek(fd, 0, SEEK_CUR) >= 0; }

bool can_read_again(const char* path) {
  struct stat status;
  if (::stat(path, &status) != 0) return true;  // opening it will tell what is wrong
  return S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
}
#endif

void use_binary_mode([[maybe_unused]] int fd) {
#ifdef _WIN32
  _setmode(fd, O_BINARY);
#endif
}

void survive_refused_writes() {
#ifndef _WIN32
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
#endif
}

long read_some(int fd, char* data, std::size_t size) {
  long n;
  do {
    n = ::read(fd, data, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

long read_some_at(int fd, char* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
  // The C runtime has no positioned read; ReadFile takes the offset with the call.
  constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD n = 0;
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (!ReadFile(file, data, static_cast<DWORD>(size < kMostAtOnce ? size : kMostAtOnce), &n, &at)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    errno = errno_of_last_error();
    return -1;
  }
  return static_cast<long>(n);
#else
  long n;
  do {
    n = ::pread(fd, data, size, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
#endif
}

bool is_terminal(int fd) {
#ifdef _WIN32
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode) != 0;
#else
  return ::isatty(fd) != 0;
#endif
}

std::optional<std::uint64_t> regular_file_size(int fd) {
#ifdef _WIN32
  struct _stati64 status;
  if (_fstati64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
#else
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
#endif
  return static_cast<std::uint64_t>(status.st_size);
}

int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const long n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int write_all_at(int fd, const char* data, std::size_t size, std::uint64_t offset) {
#ifdef _WIN32
  // The C runtime has no positioned write: seek there and back.
  const long long position = _lseeki64(fd, 0, SEEK_CUR);
  if (position < 0 || _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return errno;
  const int error = write_all(fd, data, size);
  if (_lseeki64(fd, position, SEEK_SET) < 0 && error == 0) return errno;
  return error;
#else
  while (size > 0) {
    const long n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return 0;
#endif
}

void start_writeback([[maybe_unused]] int fd, [[maybe_unused]] std::uint64_t offset,
                     [[maybe_unused]] std::uint64_t size) {
#ifdef __linux__
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#endif
}

int close_file(int fd) { return ::close(fd) == 0 ? 0 : (errno ? errno : EIO); }

#ifdef _WIN32
int errno_of_last_error() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}
#endif

}  // namespace polydump
