/*
 * Converts between UTF-16 and UTF-8 by hand. utf8_of_utf16 joins each valid surrogate pair into
 * one character and writes a lone surrogate as its own three bytes. utf16_of_utf8 checks the lead
 * and follower bytes, the shortest form and the range. It refuses a pair written as two halves, so
 * each name has one spelling both ways.
 */
#include "platform/wide_text.h"

namespace polydump {
namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kPastSurrogates = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool is_high_surrogate(char32_t unit) { return unit >= kFirstSurrogate && unit < kFirstLowSurrogate; }
bool is_low_surrogate(char32_t unit) { return unit >= kFirstLowSurrogate && unit < kPastSurrogates; }

void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < kFirstSupplementary) {
    // A lone surrogate lands here too: 0xD800 gives ED A0 80.
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Only four bytes are needed, since c never passes 0x10FFFF from either caller.
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_utf16(std::u16string& wide, char32_t c) {
  if (c < kFirstSupplementary) {
    wide += static_cast<char16_t>(c);
    return;
  }
  c -= kFirstSupplementary;
  // For 0x1F600, 0xF600 >> 10 is 0x3D, which gives 0xD83D, and the low ten bits 0x200 give 0xDC00
  // + 0x200 = 0xDE00.
  wide += static_cast<char16_t>(kFirstSurrogate + (c >> 10));
  wide += static_cast<char16_t>(kFirstLowSurrogate + (c & 0x3FF));
}

}  // namespace

std::string utf8_of_utf16(std::u16string_view wide) {
  std::string text;
  // Each unit gives at least one byte, so this is the least room needed.
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (is_high_surrogate(c) && i + 1 < wide.size() && is_low_surrogate(wide[i + 1])) {
      // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = kFirstSupplementary + ((c - kFirstSurrogate) << 10) + (wide[i + 1] - kFirstLowSurrogate);
      ++i;
    }
    append_utf8(text, c);
  }
  return text;
}

std::optional<std::u16string> utf16_of_utf8(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  bool after_high_surrogate = false;  // a pair is written as one character, never as two halves
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Lead bytes C0 and C1 could start only overlong forms, F5 and above only numbers past
    // U+10FFFF, and 80 to BF are followers, so all of them give 0.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    // The check compares the bytes left, so it cannot overflow: a sequence cut short at the end is
    // refused.
    if (length == 0 || text.size() - i < length) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto follower = static_cast<unsigned char>(text[i + k]);
      if ((follower & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (follower & 0x3F);
    }
    // The shortest form only: each length starts where the one before ends.
    constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, kFirstSupplementary};
    // E0 80 80 decodes to 0, below 0x800, and is refused; F4 90 80 80 decodes to 0x110000, past
    // the last character.
    if (c < kFirstOfLength[length] || c > kLastCharacter) return std::nullopt;
    // Accepting these would give a second spelling of the four-byte character utf8_of_utf16 writes
    // for the pair.
    if (after_high_surrogate && is_low_surrogate(c)) return std::nullopt;
    // A high surrogate alone, or one followed by anything but a low surrogate, is kept, matching
    // what utf8_of_utf16 writes.
    after_high_surrogate = is_high_surrogate(c);
    append_utf16(wide, c);
    i += length;
  }
  return wide;
}

}  // namespace polydump
