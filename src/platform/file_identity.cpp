#include "platform/file_identity.h"

#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace polydump {
namespace {

#ifdef _WIN32
// The 128-bit file id, which a volume of ReFS needs whole.
std::optional<FileIdentity> regular_file_of(HANDLE file) {
  FILE_STANDARD_INFO standard;
  FILE_ID_INFO id;
  if (GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) || standard.Directory ||
      !GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    return std::nullopt;
  }
  FileIdentity identity{id.VolumeSerialNumber};
  std::memcpy(&identity.index, id.FileId.Identifier, sizeof identity.index);
  std::memcpy(&identity.index_high, id.FileId.Identifier + sizeof identity.index, sizeof identity.index_high);
  return identity;
}
#else
std::optional<FileIdentity> regular_file_of(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}
#endif

}  // namespace

std::optional<FileIdentity> regular_file_at(const char* path) {
#ifdef _WIN32
  // No access asked, only the file's attributes; a folder needs the backup flag to be opened.
  const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileIdentity> identity = regular_file_of(file);
  CloseHandle(file);
  return identity;
#else
  struct stat status;
  if (::stat(path, &status) != 0) return std::nullopt;
  return regular_file_of(status);
#endif
}

std::optional<FileIdentity> regular_file_on(int fd) {
#ifdef _WIN32
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  return regular_file_of(file);
#else
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return regular_file_of(status);
#endif
}

}  // namespace polydump
