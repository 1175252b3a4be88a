// The form in which the Windows file calls take a path that the program carries as UTF-8: its
// UTF-16 text for the wide calls, which name any file whatever the system's code page, and the
// \\?\ form of a long path, which the system's limit of 260 characters does not hold. Used by
// every Windows call of the platform layer that takes a path.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

/// The path as the wide calls take it: its UTF-16 text, or, when the path made absolute reaches
/// 260 characters, the \\?\ form of the absolute path, which goes up to 32767 characters, with
/// each name up to 255. False with errno set when there is none: EILSEQ for a path that is not
/// UTF-8, ENAMETOOLONG for one past those limits.
bool windows_path(std::string_view path, std::wstring& wide);
/// The UTF-8 text of a path that a wide call gives.
std::string utf8_path(std::wstring_view wide);

}  // namespace polydump
