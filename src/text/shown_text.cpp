/*
 * Shows text so that every byte can be seen and read back. Controls become \t, \n, \r or \xHH, and
 * each undecodable byte becomes \xHH. A backslash is doubled only where what follows could be
 * taken for an escape. unescaped_text undoes this, turning each \xHH from 80 up back into an
 * undecodable character.
 */
#include "text/shown_text.h"

#include "text/decoded_text.h"

namespace polydump {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }

// Whether what starts text would be shown starting with a backslash, or is a letter that an
// escape names: a backslash before it must be shown as \\.
bool escape_could_follow(std::string_view text) {
  if (text.empty()) return false;
  unsigned char byte;
  const char c = text.front();
  return is_control(c) || c == 't' || c == 'n' || c == 'r' || c == 'x' || c == '\\' || c == '"' ||
         undecodable_at(text, byte) != 0;
}

void append_hex_escape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string shown_text(std::string_view text, Quoting quoting) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const char c = text.front();
    unsigned char byte;
    if (const std::size_t length = undecodable_at(text, byte); length != 0) {
      append_hex_escape(out, byte);
      text.remove_prefix(length);
      continue;
    }
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (is_control(c)) {
      append_hex_escape(out, static_cast<unsigned char>(c));
    } else if (c == '\\' && escape_could_follow(text.substr(1))) {
      out += "\\\\";
    } else if (c == '"' && quoting == Quoting::quoted) {
      out += "\\\"";
    } else {
      out += c;
    }
    text.remove_prefix(1);
  }
  return out;
}

std::string unescaped_text(std::string_view shown) {
  std::string out;
  out.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    // At the end of the text, next is a null character, so a trailing backslash is kept as it
    // stands.
    const char next = i + 1 < shown.size() ? shown[i + 1] : '\0';
    if (c != '\\') {
      out += c;
    } else if (next == 't' || next == 'n' || next == 'r' || next == '\\' || next == '"') {
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
      ++i;
    } else if (next == 'x' && i + 3 < shown.size() && hex_value(shown[i + 2]) >= 0 && hex_value(shown[i + 3]) >= 0) {
      const auto byte = static_cast<unsigned char>(hex_value(shown[i + 2]) << 4 | hex_value(shown[i + 3]));
      if (byte < 0x80) {
        out += static_cast<char>(byte);
      } else {
        append_undecodable(out, byte);
      }
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace polydump
