// A drawing's names decoded to UTF-8 text: the bytes read through the system's converter for
// the drawing's encoding, and the \U+XXXX escapes that CAD programs write for a character
// outside the code page, in every version. The command line decodes layer names through it to
// match them with the code as typed and to show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page_decoder.h"
#include "text/text_encoding.h"

namespace polydump {

class NameDecoder {
 public:
  explicit NameDecoder(TextEncoding encoding = kDefaultCodePage) : encoding_(encoding) {}

  /// Decodes from encoding from now on.
  void use(TextEncoding encoding);
  TextEncoding encoding() const { return encoding_; }

  /// name as UTF-8 text (see decoded_text.h). A byte that starts no character of the code page,
  /// or one that stands for a C1 control (U+0080 to U+009F: Windows gives them for the bytes
  /// a code page leaves undefined), is kept undecodable; so is every byte but ASCII when the
  /// system has no converter for the code page. A \U+ and four hexadecimal digits stand for
  /// that character, unless it is the null character, a C1 control or half of a UTF-16
  /// pair.
  std::string decoded(std::string_view name);

 private:
  // The length of the character at the start of bytes (not ASCII), and the character; 0 when
  // no character starts there.
  std::size_t next_character(std::string_view bytes, char32_t& character);

  TextEncoding encoding_;
  CodePageDecoder converter_;
  bool opened_ = false;  // the converter was opened for encoding_ (or tried)
};

}  // namespace polydump
