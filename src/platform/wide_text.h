// Paths carried as UTF-8 in the program and as UTF-16 at the Windows calls. A Windows name may
// hold a surrogate alone, which UTF-8 cannot: it is written as the three bytes UTF-8 would
// give its number (as WTF-8 does), so that every name that Windows can give comes back to the
// same name. Used by the typed arguments and by the Windows file calls; portable, so that its
// tests run everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace polydump {

/// The UTF-8 text of wide, a surrogate alone written as its three bytes.
std::string utf8_of_utf16(std::u16string_view wide);
/// The UTF-16 text of text; none when text is not UTF-8 (a byte out of place, a sequence cut
/// short or too long, a number past U+10FFFF), a surrogate alone taken as utf8_of_utf16 writes it.
std::optional<std::u16string> utf16_of_utf8(std::string_view text);

}  // namespace polydump
