#include "text/name_decoder.h"

#include <algorithm>

#include "text/decoded_text.h"

namespace polydump {
namespace {

// The longest character of the code pages known, in bytes: UTF-8's.
constexpr std::size_t kLongestCharacter = 4;

constexpr std::string_view kUnicodeEscape = "\\U+";
constexpr std::size_t kUnicodeEscapeLength = kUnicodeEscape.size() + 4;

bool is_c1_control(char32_t c) { return c >= 0x80 && c <= 0x9F; }
bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The character that a \U+XXXX at the start of text stands for, or 0 when none stands there.
char32_t unicode_escape(std::string_view text) {
  if (text.size() < kUnicodeEscapeLength || !text.starts_with(kUnicodeEscape)) return 0;
  char32_t character = 0;
  for (const char c : text.substr(kUnicodeEscape.size(), 4)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return 0;
    character = character << 4 | static_cast<char32_t>(digit);
  }
  if (character == 0 || is_c1_control(character) || is_surrogate(character)) return 0;
  return character;
}

}  // namespace

void NameDecoder::use(TextEncoding encoding) {
  if (encoding == encoding_) return;
  encoding_ = encoding;
  opened_ = false;
}

std::size_t NameDecoder::next_character(std::string_view bytes, char32_t& character) {
  if (!opened_) {
    converter_.open(encoding_.code_page);
    opened_ = true;
  }
  // The shortest run of bytes that holds a whole character is that character.
  for (std::size_t length = 1; length <= std::min(bytes.size(), kLongestCharacter); ++length) {
    if (converter_.character(bytes.substr(0, length), character)) {
      return is_c1_control(character) || is_surrogate(character) ? 0 : length;
    }
  }
  return 0;
}

std::string NameDecoder::decoded(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  while (!name.empty()) {
    const auto byte = static_cast<unsigned char>(name.front());
    char32_t character = unicode_escape(name);
    std::size_t length = kUnicodeEscapeLength;
    if (character == 0 && byte < 0x80) {
      // ASCII is itself in every code page known.
      character = byte;
      length = 1;
    } else if (character == 0) {
      length = next_character(name, character);
    }
    if (length == 0) {
      append_undecodable(text, byte);
      length = 1;
    } else {
      append_utf8(text, character);
    }
    name.remove_prefix(length);
  }
  return text;
}

}  // namespace polydump
