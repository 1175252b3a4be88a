#include "platform/replacement_file.h"

#include <cerrno>
#include <random>
#include <string_view>

#include "platform/interrupt_cleanup.h"
#include "platform/system_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/windows_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace polydump {
namespace {

// Names tried before giving up when each is taken; with 36^6 names, only a folder that fills
// with them by the million runs out.
constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
// Hidden, and named for the program, which a SIGKILL leaves behind; 25 bytes, shorter than
// any folder's limit on a name.
constexpr std::string_view kPrefix = ".seawrack_polydump-";

std::string temporary_name(std::minstd_rand& random) {
  std::string name(kPrefix);
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
  for (int i = 0; i < kSuffixLength; ++i) name += kSuffixCharacters[pick(random)];
  return name;
}

#ifdef _WIN32
// The folder part of path, with its separator: "" for a name alone.
std::string_view folder_of(std::string_view path) {
  const std::size_t end = path.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1);
}

// Made with FILE_SHARE_DELETE, which the C runtime's open does not give, so that the console
// handler's thread can remove it while it is open.
int create_new(const std::wstring& name) {
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = errno_of_last_error();
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(file);
  return fd;
}
#else
// The folder part of path and the name in it: "." for a name alone, "/" for a name at the root.
std::string folder_of(const std::string& path, std::string& name) {
  const std::size_t slash = path.rfind('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The replaced file's permission bits, and its owner and group where the user may give them:
// root keeps both, another user the group when a member of it. The owner is set first, since
// changing it clears the set-user-ID bit. A file system that keeps neither (FAT) refuses
// quietly, and the new file keeps the bits it was made with.
void keep_permissions(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  }
  ::fchmod(fd, replaced.st_mode & 07777);
}
#endif

}  // namespace

int ReplacementFile::create(const std::string& path) {
  discard();
  path_ = path;
  std::minstd_rand random(std::random_device{}());
#ifdef _WIN32
  const std::string folder(folder_of(path));
#else
  std::string name;
  folder_ = ::open(folder_of(path, name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return errno;
  struct stat replaced;
  const bool replaces = ::fstatat(folder_, name.c_str(), &replaced, 0) == 0 && S_ISREG(replaced.st_mode);
  const std::string folder;  // names are taken inside folder_
#endif
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const int error = create_named(folder + temporary_name(random));
    if (error == EEXIST) continue;
    if (error != 0) {
      discard();
      return error;
    }
#ifndef _WIN32
    if (replaces) keep_permissions(fd_, replaced);
#endif
    return 0;
  }
  discard();
  return EEXIST;
}

int ReplacementFile::create_named(const std::string& name) {
  const InterruptsHeld held;
  temporary_ = name;
#ifdef _WIN32
  if (!windows_path(temporary_, wide_temporary_)) return errno;
  fd_ = create_new(wide_temporary_);
  const PathChar* const noted = wide_temporary_.c_str();
#else
  fd_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const PathChar* const noted = temporary_.c_str();
#endif
  if (fd_ < 0) return errno;
  created_ = true;
  slot_ = note_temporary(folder_, noted);
  return slot_ < 0 ? EMFILE : 0;
}

int ReplacementFile::commit() {
  if (fd_ < 0) return EBADF;
#ifdef _WIN32
  int error = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_))) ? 0 : errno_of_last_error();
#else
  int error = ::fsync(fd_) == 0 ? 0 : errno;
#endif
  const int close_error = close_file(fd_);
  fd_ = -1;
  if (error == 0) error = close_error;
  if (error != 0) {
    discard();
    return error;
  }
  {
    const InterruptsHeld held;
#ifdef _WIN32
    // Write-through: the move is on the disk when the call returns, as the folder's flush
    // below makes it on POSIX.
    std::wstring wide_path;
    if (!windows_path(path_, wide_path)) {
      error = errno;
    } else if (!MoveFileExW(wide_temporary_.c_str(), wide_path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      error = errno_of_last_error();
    }
#else
    std::string name;
    folder_of(path_, name);
    if (::renameat(folder_, temporary_.c_str(), folder_, name.c_str()) != 0) error = errno;
#endif
    if (error == 0) {
      created_ = false;
      forget_temporary(slot_);
      slot_ = -1;
    }
  }
  if (error != 0) {
    discard();
    return error;
  }
#ifndef _WIN32
  // Some file systems cannot flush a folder (EINVAL); the file is in place and whole either way.
  ::fsync(folder_);
  close_file(folder_);
  folder_ = -1;
#endif
  return 0;
}

void ReplacementFile::discard() {
  {
    const InterruptsHeld held;
    if (fd_ >= 0) close_file(fd_);
    fd_ = -1;
    if (created_) {
#ifdef _WIN32
      DeleteFileW(wide_temporary_.c_str());
#else
      ::unlinkat(folder_, temporary_.c_str(), 0);
#endif
    }
    created_ = false;
    forget_temporary(slot_);
    slot_ = -1;
  }
#ifndef _WIN32
  if (folder_ >= 0) close_file(folder_);
  folder_ = -1;
#endif
}

}  // namespace polydump
