// Point-list records as the tests write them down, one line each with single spaces. The
// end-to-end tests and the entity reader's tests compare the files with them.
#pragma once

#include <initializer_list>
#include <string>

/// Point-list lines written with single spaces, as the file holds them: tabs and CR LF.
inline std::string records(std::initializer_list<const char*> lines) {
  std::string text;
  for (std::string line : lines) {
    for (char& c : line) c = c == ' ' ? '\t' : c;
    text += line + "\r\n";
  }
  return text;
}
