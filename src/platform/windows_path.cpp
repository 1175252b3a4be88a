#include "platform/windows_path.h"

#include <windows.h>

#include <cerrno>

#include "platform/wide_text.h"

namespace polydump {
namespace {

// The longest path of the wide calls in the \\?\ form, and the longest name in a folder (NTFS,
// FAT32, exFAT and ReFS alike).
constexpr std::size_t kLongestPath = 32767;
constexpr std::size_t kLongestName = 255;

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kLongSharePrefix = L"\\\\?\\UNC\\";

bool has_long_name(std::wstring_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
    if (end - start > kLongestName) return true;
    start = end + 1;
  }
  return false;
}

// The absolute form of path, its "." and ".." resolved, "/" turned into "\", as the system
// takes a short path; empty when the system cannot tell it.
std::wstring absolute_path(const std::wstring& path) {
  std::wstring absolute(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr);
    if (size == 0) return {};
    if (size < absolute.size()) {
      absolute.resize(size);
      return absolute;
    }
    absolute.resize(size);
  }
}

}  // namespace

bool windows_path(std::string_view path, std::wstring& wide) {
  const std::optional<std::u16string> text = utf16_of_utf8(path);
  if (!text) {
    errno = EILSEQ;
    return false;
  }
  wide.assign(text->begin(), text->end());
  if (wide.starts_with(kLongPrefix) || wide.starts_with(kDevicePrefix)) return true;
  const std::wstring absolute = absolute_path(wide);
  if (absolute.size() < MAX_PATH) return true;
  if (absolute.starts_with(L"\\\\")) {
    wide.assign(kLongSharePrefix).append(std::wstring_view(absolute).substr(2));
  } else {
    wide.assign(kLongPrefix).append(absolute);
  }
  if (wide.size() > kLongestPath || has_long_name(absolute)) {
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

std::string utf8_path(std::wstring_view wide) {
  return utf8_of_utf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace polydump
