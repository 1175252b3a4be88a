/*
 * Keeps each undecodable name byte as one character from U+DC80 to U+DCFF in UTF-8 text, and gets
 * it back: append_undecodable writes the character, undecodable_at recognizes its three bytes, and
 * stored_bytes and bytes_as_undecodable use these to go from text to bytes and back.
 */
#include "text/decoded_text.h"

namespace polydump {
namespace {

constexpr char32_t kUndecodableBase = 0xDC00;

}  // namespace

// Uses one to four bytes, by the character's size; U+00E9, say, becomes C3 A9.
void append_utf8(std::string& out, char32_t character) {
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

void append_undecodable(std::string& out, unsigned char byte) { append_utf8(out, kUndecodableBase + byte); }

std::size_t undecodable_at(std::string_view text, unsigned char& byte) {
  // U+DC80 to U+DCFF in UTF-8: ED B2 80 to ED B3 BF.
  if (text.size() < 3) return 0;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (at(0) != 0xED || (at(1) != 0xB2 && at(1) != 0xB3) || (at(2) & 0xC0) != 0x80) return 0;
  // The low bit of the second byte and six bits of the third rebuild the byte: ED B3 A9 gives 0x40
  // | 0x29, plus 0x80, which is 0xE9.
  byte = static_cast<unsigned char>(((at(1) & 0x01) << 6 | (at(2) & 0x3F)) + 0x80);
  return 3;
}

std::string stored_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    unsigned char byte;
    const std::size_t length = undecodable_at(text, byte);
    // Any other byte is copied as it stands, so valid UTF-8 comes out unchanged.
    bytes += length != 0 ? static_cast<char>(byte) : text.front();
    text.remove_prefix(length != 0 ? length : 1);
  }
  return bytes;
}

std::string bytes_as_undecodable(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      text += c;
    } else {
      append_undecodable(text, static_cast<unsigned char>(c));
    }
  }
  return text;
}

}  // namespace polydump
