// How the program holds a name decoded from a drawing: as UTF-8 text, where each byte that the
// drawing's code page could not decode is kept as the character U+DC80 + its value (0x80 to
// 0xFF), as some systems keep the undecodable bytes of file names. No valid UTF-8 holds these
// characters, so the bytes stay apart from the text. The name decoder writes such text, and
// shown_text shows those bytes as \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace polydump {

/// Appends the character to out in UTF-8.
void append_utf8(std::string& out, char32_t character);

/// Appends a byte that could not be decoded (0x80 to 0xFF) to out, as the text holds it.
void append_undecodable(std::string& out, unsigned char byte);

/// The length of an undecodable byte held at the start of text (3), or 0 when none is; byte
/// then holds its value.
std::size_t undecodable_at(std::string_view text, unsigned char& byte);

/// The bytes that text stands for: each undecodable byte as that byte, the rest unchanged.
std::string stored_bytes(std::string_view text);

/// The bytes as text that holds each byte outside ASCII as undecodable, so that shown_text
/// shows it as \xHH.
std::string bytes_as_undecodable(std::string_view bytes);

}  // namespace polydump
