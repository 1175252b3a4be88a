// How a drawing writes the text of its names: UTF-8 from AutoCAD 2007 on ($ACADVER AC1021 and
// later), before that a Windows code page named by $DWGCODEPAGE, ANSI_1252 when the header
// names none or one the program does not know. The command line's --encoding names one in
// place of the header's. Only names are decoded, never numbers.
#pragma once

#include <optional>
#include <string_view>

namespace polydump {

struct TextEncoding {
  unsigned code_page;  // a Windows code page number, 65001 for UTF-8
  friend bool operator==(TextEncoding, TextEncoding) = default;
};

inline constexpr TextEncoding kUtf8Encoding{65001};
inline constexpr TextEncoding kDefaultCodePage{1252};

/// The encoding that name stands for, in any letter case: UTF-8 (or UTF8); the code pages as a
/// drawing's header names them, ANSI_874, ANSI_932, ANSI_936, ANSI_949, ANSI_950, ANSI_1250 to
/// ANSI_1258, ANSI_1361, DOS437, DOS850, DOS852, DOS855, DOS857, DOS860, DOS861, DOS863,
/// DOS864, DOS865, DOS866, DOS869, DOS932, MACINTOSH, BIG5, GB2312, KSC5601, JOHAB, ASCII; or
/// CP and a number of those. Nothing for any other name.
std::optional<TextEncoding> encoding_named(std::string_view name);

/// The names --encoding takes, for the help and a usage error.
inline constexpr std::string_view kEncodingNames =
    "UTF-8, ANSI_874, ANSI_932, ANSI_936, ANSI_949, ANSI_950, ANSI_1250 to ANSI_1258, ANSI_1361, "
    "DOS437, DOS850, DOS852, DOS855, DOS857, DOS860, DOS861, DOS863, DOS864, DOS865, DOS866, "
    "DOS869, DOS932, MACINTOSH, BIG5, GB2312, KSC5601, JOHAB, ASCII, or CP and the number";

/// The group code that holds the value of a header variable that tells the encoding: 1 for
/// $ACADVER, 3 for $DWGCODEPAGE, 0 for any other variable.
int encoding_value_code(std::string_view variable);

// A drawing's encoding as its header tells it, variable by variable, or as chosen in its place.
class DrawingEncoding {
 public:
  explicit DrawingEncoding(std::optional<TextEncoding> chosen = std::nullopt) : chosen_(chosen) {}

  /// Takes the value of a header variable that tells the encoding ($ACADVER, $DWGCODEPAGE).
  void take(std::string_view variable, std::string_view value);
  /// The encoding of the names read from now on.
  TextEncoding current() const;

 private:
  std::optional<TextEncoding> chosen_;
  bool utf8_version_ = false;  // $ACADVER is AC1021 or later
  TextEncoding code_page_ = kDefaultCodePage;
};

}  // namespace polydump
