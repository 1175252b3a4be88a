/*
 * Tells which file a path or a descriptor names, as a volume and a file index: on Windows from a
 * handle's FileIdInfo, on POSIX from stat's device and inode. Each public function passes the kind
 * it wants to identity_of, which gives none when the object is of another kind. So a folder has no
 * regular-file identity, and a pipe has none at all.
 */
#include "platform/file_identity.h"

#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/windows_path.h"
#else
#include <sys/stat.h>
#endif

namespace polydump {
namespace {

enum class Kind { regular_file, folder };

#ifdef _WIN32
// The 128-bit file id, which a volume of ReFS needs whole.
std::optional<FileIdentity> identity_of(HANDLE file, Kind kind) {
  FILE_STANDARD_INFO standard;
  FILE_ID_INFO id;
  // Only a disk file has an id. The Directory flag must match the kind asked, so regular_file_at
  // on a folder gives none.
  if (GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) ||
      (standard.Directory != 0) != (kind == Kind::folder) ||
      !GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    return std::nullopt;
  }
  FileIdentity identity{id.VolumeSerialNumber};
  // The 16-byte id is split in the order its bytes lie: the first 8 go to index, the next 8 to
  // index_high.
  std::memcpy(&identity.index, id.FileId.Identifier, sizeof identity.index);
  std::memcpy(&identity.index_high, id.FileId.Identifier + sizeof identity.index, sizeof identity.index_high);
  return identity;
}

std::optional<FileIdentity> identity_at(const char* path, Kind kind) {
  std::wstring wide;
  if (!windows_path(path, wide)) return std::nullopt;
  // No access asked, only the file's attributes; a folder needs the backup flag to be opened.
  const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileIdentity> identity = identity_of(file, kind);
  // The handle is closed on both outcomes; only the copied identity outlives it.
  CloseHandle(file);
  return identity;
}
#else
std::optional<FileIdentity> identity_of(const struct stat& status, Kind kind) {
  if (kind == Kind::regular_file ? !S_ISREG(status.st_mode) : !S_ISDIR(status.st_mode)) return std::nullopt;
  // index_high stays 0, so POSIX identities compare on device and inode alone.
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> identity_at(const char* path, Kind kind) {
  struct stat status;
  // stat follows symbolic links, so a link and its target get one identity.
  if (::stat(path, &status) != 0) return std::nullopt;
  return identity_of(status, kind);
}
#endif

}  // namespace

std::optional<FileIdentity> regular_file_at(const char* path) { return identity_at(path, Kind::regular_file); }

std::optional<FileIdentity> folder_at(const char* path) { return identity_at(path, Kind::folder); }

std::optional<FileIdentity> regular_file_on(int fd) {
#ifdef _WIN32
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  return identity_of(file, Kind::regular_file);
#else
  struct stat status;
  // fstat succeeds on a pipe as well; identity_of then refuses it as not a regular file.
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return identity_of(status, Kind::regular_file);
#endif
}

}  // namespace polydump
