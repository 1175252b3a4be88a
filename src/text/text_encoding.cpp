/*
 * Turns code page names into Windows code page numbers and follows a drawing's header to choose
 * the encoding of its names. encoding_named upper-cases the name, tries the table of names without
 * a number, then ANSI_, DOS or CP followed by a number found in the matching list. DrawingEncoding
 * keeps what $ACADVER and $DWGCODEPAGE said in separate fields, so their order in the header does
 * not matter. current() ranks a chosen encoding over a UTF-8 version, and that over the code page.
 */
#include "text/text_encoding.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace polydump {
namespace {

// The Windows code pages a drawing's header names by a number, as ANSI_ and as DOS.
constexpr unsigned kAnsiCodePages[] = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                                       1253, 1254, 1255, 1256, 1257, 1258, 1361};
// Only 932 stands in both lists, so DOS932 and ANSI_932 give the same number.
constexpr unsigned kDosCodePages[] = {437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869, 932};

// The names of code pages that carry no number of their own.
struct NamedCodePage {
  std::string_view name;
  unsigned code_page;
};
// Matched after upper-casing, so each entry is written in capitals; UTF-8 and UTF8 both give
// 65001.
constexpr NamedCodePage kNamedCodePages[] = {{"UTF-8", 65001}, {"UTF8", 65001}, {"MACINTOSH", 10000},
                                             {"BIG5", 950},    {"GB2312", 936}, {"KSC5601", 949},
                                             {"JOHAB", 1361},  {"ASCII", 20127}};

// The $ACADVER of AutoCAD 2007, the first version whose DXF text is UTF-8.
constexpr unsigned kFirstUtf8Version = 1021;

// Only ASCII letters change; every other byte, those of 0x80 or more included, passes as it is.
std::string upper_case(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

// The number that follows prefix in name, when name is prefix and digits alone.
std::optional<unsigned> number_after(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  unsigned number = 0;
  // from_chars takes no sign or leading space and fails past the range of unsigned, so
  // "ANSI_+1252" or an overlong number gives nothing.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The end check refuses trailing bytes: "ANSI_1252X" stops at the X and gives nothing.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

template <std::size_t N>
bool among(unsigned number, const unsigned (&code_pages)[N]) {
  return std::find(std::begin(code_pages), std::end(code_pages), number) != std::end(code_pages);
}

}  // namespace

std::optional<TextEncoding> encoding_named(std::string_view name) {
  const std::string upper = upper_case(name);
  for (const NamedCodePage& named : kNamedCodePages)
    if (upper == named.name) return TextEncoding{named.code_page};
  // Each prefix takes only its own list: "DOS1252" reads 1252, which is not a DOS page, so
  // nothing; "CP1252" and "CP437" may come from either list.
  if (const auto number = number_after(upper, "ANSI_"); number && among(*number, kAnsiCodePages))
    return TextEncoding{*number};
  if (const auto number = number_after(upper, "DOS"); number && among(*number, kDosCodePages))
    return TextEncoding{*number};
  if (const auto number = number_after(upper, "CP");
      number && (among(*number, kAnsiCodePages) || among(*number, kDosCodePages))) {
    return TextEncoding{*number};
  }
  return std::nullopt;
}

int encoding_value_code(std::string_view variable) {
  if (variable == "$ACADVER") return 1;
  if (variable == "$DWGCODEPAGE") return 3;
  return 0;
}

void DrawingEncoding::take(std::string_view variable, std::string_view value) {
  if (variable == "$ACADVER") {
    // "AC1018" gives 1018, below 1021, so the code page decides; "ac1021" is read as 1021 after
    // upper-casing; any other form leaves UTF-8 off.
    const std::optional<unsigned> version = number_after(upper_case(value), "AC");
    utf8_version_ = version && *version >= kFirstUtf8Version;
  } else if (variable == "$DWGCODEPAGE") {
    // An unknown name sets 1252 rather than keeping an earlier code page.
    code_page_ = encoding_named(value).value_or(kDefaultCodePage);
  }
}

TextEncoding DrawingEncoding::current() const {
  // A chosen encoding wins over everything the header said.
  if (chosen_) return *chosen_;
  return utf8_version_ ? kUtf8Encoding : code_page_;
}

}  // namespace polydump
