/*
 * Rebuilds the arguments from the wide command line as UTF-8. The argv copy stays when the wide
 * line is missing or splits differently. given_bytes_are_typed decodes the given bytes with the
 * ANSI code page and compares the result.
 */
#include "platform/typed_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "platform/windows_path.h"

namespace polydump {

std::vector<std::string> typed_arguments(int argc, const char* const* argv) {
  std::vector<std::string> typed(argv, argv + argc);
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return typed;
  // When the two splits disagree on the count, none of the arguments is replaced, not even those
  // that might line up.
  if (count == argc) {
    for (int i = 0; i < count; ++i) {
      typed[static_cast<std::size_t>(i)] = utf8_path(std::wstring_view(wide[i], std::wcslen(wide[i])));
    }
  }
  // The array from CommandLineToArgvW is freed with LocalFree, on both paths that reach here.
  LocalFree(wide);
  return typed;
}

bool given_bytes_are_typed(std::string_view given, std::string_view typed) {
  // MultiByteToWideChar fails on an input of size 0, so an empty argument is decided here.
  if (given.empty()) return typed.empty();
  const int size = static_cast<int>(given.size());
  // The first call, with no buffer, asks only for the length. MB_ERR_INVALID_CHARS turns a byte
  // invalid in the code page into a failure, which gives false.
  const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, given.data(), size, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, given.data(), size, wide.data(), length);
  return utf8_path(wide) == typed;
}

}  // namespace polydump
