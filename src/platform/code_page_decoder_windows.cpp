/*
 * Decodes through Windows: open accepts a code page only when GetCPInfo knows it, and character
 * converts with MultiByteToWideChar, which refuses invalid bytes, keeping only a result of one
 * UTF-16 unit or one surrogate pair.
 */
#include "platform/code_page_decoder.h"

#include <windows.h>

namespace polydump {

bool CodePageDecoder::open(unsigned code_page) {
  close();
  CPINFO info;
  if (!GetCPInfo(code_page, &info)) return false;
  code_page_ = code_page;
  return true;
}

void CodePageDecoder::close() { code_page_ = 0; }

bool CodePageDecoder::character(std::string_view bytes, char32_t& decoded) {
  if (code_page_ == 0 || bytes.empty()) return false;
  wchar_t wide[3];
  const int count =
      MultiByteToWideChar(code_page_, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 3);
  if (count == 1) {
    decoded = wide[0];
    return true;
  }
  // A character beyond the first 65536 comes as a pair of UTF-16 halves.
  if (count == 2 && IS_SURROGATE_PAIR(wide[0], wide[1])) {
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    decoded = 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) + (static_cast<char32_t>(wide[1]) - 0xDC00);
    return true;
  }
  return false;
}

}  // namespace polydump
