// The system's converter from a code page to Unicode, one character at a time: iconv in the C
// library on Linux, MultiByteToWideChar on Windows. The program keeps no tables of its own;
// the name decoder reads layer names of a drawing through it.
#pragma once

#include <string_view>

namespace polydump {

class CodePageDecoder {
 public:
  // The number Windows gives UTF-8 among its code pages.
  static constexpr unsigned kUtf8 = 65001;

  CodePageDecoder() = default;
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;
  ~CodePageDecoder() { close(); }

  /// Decodes the Windows code page of that number from now on (kUtf8 for UTF-8); false when
  /// the system cannot, and every character is then undecodable.
  bool open(unsigned code_page);
  void close();

  /// The one character that bytes hold, whole: false when they hold part of a character, more
  /// than one, or bytes the code page leaves undefined.
  bool character(std::string_view bytes, char32_t& decoded);

 private:
  void* converter_ = nullptr;  // iconv's descriptor; unused on Windows
  unsigned code_page_ = 0;     // 0 when none is open
};

}  // namespace polydump
