#include "platform/native_path.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_path.h"
#endif

namespace polydump {

std::string native_path(std::string_view shown) {
#ifdef _WIN32
  const int size = static_cast<int>(shown.size());
  // This first call only measures the wide length; an empty or failed conversion returns the bytes
  // unchanged.
  const int length = MultiByteToWideChar(CP_ACP, 0, shown.data(), size, nullptr, 0);
  if (length <= 0) return std::string(shown);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, shown.data(), size, wide.data(), length);
  return utf8_path(wide);
#else
  constexpr std::string_view kDrive = "C:\\";
  if (shown.starts_with(kDrive)) shown.remove_prefix(kDrive.size());
  std::string path(shown);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
#endif
}

}  // namespace polydump
