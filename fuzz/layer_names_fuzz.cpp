// Fuzzes the layer names' way in and out. The input's first byte picks the code page, the rest
// is a name as a drawing holds it. The name decoded must be UTF-8 where every byte the code page
// could not decode stands apart; shown, bare or quoted, it must hold no control byte (nor, in
// quotation marks, a bare quotation mark) and give the decoded name back with its escapes
// undone. The name itself, taken as text already decoded, must come back so too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finding.h"
#include "text/decoded_text.h"
#include "text/name_decoder.h"
#include "text/shown_text.h"

namespace {

constexpr unsigned kCodePages[] = {65001, 1252, 1251, 1253, 1255, 1258, 874, 932, 936, 949, 950, 1361, 437, 866, 10000};

// Whether text is UTF-8, each undecodable byte taken as a character of its own.
bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) return false;
    for (std::size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    text.remove_prefix(length);
  }
  return true;
}

void check_shown(const std::string& text) {
  for (const polydump::Quoting quoting : {polydump::Quoting::bare, polydump::Quoting::quoted}) {
    const std::string shown = polydump::shown_text(text, quoting);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto c = static_cast<unsigned char>(shown[i]);
      if (c < 0x20 || c == 0x7F) finding("a control byte shown", shown);
      if (quoting == polydump::Quoting::quoted && c == '"' && (i == 0 || shown[i - 1] != '\\'))
        finding("a quotation mark not escaped", shown);
    }
    if (polydump::unescaped_text(shown) != text) finding("the shown form does not give the text back", shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view name(reinterpret_cast<const char*>(data) + 1, size - 1);
  static polydump::NameDecoder decoder;
  decoder.use(polydump::TextEncoding{kCodePages[data[0] % std::size(kCodePages)]});
  const std::string decoded = decoder.decoded(name);
  if (!is_utf8(decoded)) finding("a decoded name that is no UTF-8", decoded);
  check_shown(decoded);
  check_shown(std::string(name));
  return 0;
}
