// The layer codes the word scan takes: those the dialogue can be given, one word of the
// console of at most 11 characters. The command line holds its --reader words to them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace polydump {

inline constexpr std::size_t kLongestWordCode = 11;

/// Why the dialogue could not take layer as its code ("is not a single word"), or nothing
/// when it could.
std::string word_code_problem(std::string_view layer);

}  // namespace polydump
