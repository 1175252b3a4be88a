// Small drawings written on one line in the tests: "|" stands between a drawing's lines. The
// tests that read drawings in process and those that run the program write them this way.
#pragma once

#include <string>

/// A drawing's lines written with "|" between them, each ended by a line feed.
inline std::string lines(std::string text) {
  for (char& c : text) c = c == '|' ? '\n' : c;
  return text + "\n";
}

/// The same lines ended by CR LF.
inline std::string crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}
