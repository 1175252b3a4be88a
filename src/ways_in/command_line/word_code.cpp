#include "ways_in/command_line/word_code.h"

namespace polydump {

std::string word_code_problem(std::string_view layer) {
  // The console's white space ends a word; a carriage return is dropped from its text and a
  // Ctrl-Z ends it, so neither can be part of one either.
  constexpr std::string_view kNotInAWord = " \t\n\v\f\r\x1a";
  if (layer.find_first_of(kNotInAWord) != std::string_view::npos) return "is not a single word";
  if (layer.empty()) return "is empty";
  if (layer.size() > kLongestWordCode) return "has " + std::to_string(layer.size()) + " characters";
  return {};
}

}  // namespace polydump
