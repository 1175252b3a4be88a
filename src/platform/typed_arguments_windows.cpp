#include "platform/typed_arguments.h"

#include <windows.h>
#include <shellapi.h>

namespace polydump {
namespace {

std::string utf8_of(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the terminating null
  return text;
}

}  // namespace

std::vector<std::string> typed_arguments(int argc, const char* const* argv) {
  std::vector<std::string> typed(argv, argv + argc);
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return typed;
  if (count == argc) {
    for (int i = 0; i < count; ++i) typed[static_cast<std::size_t>(i)] = utf8_of(wide[i]);
  }
  LocalFree(wide);
  return typed;
}

}  // namespace polydump
