// Layer names in and out: a drawing's encoding from its header or from --encoding, names decoded
// through the system's converter with their \U+XXXX escapes, and names and paths shown with
// their control bytes escaped, in a form whose escapes undone give the name back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/decoded_text.h"
#include "text/name_decoder.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace {

using polydump::Quoting;
using polydump::TextEncoding;

// A byte that the code page could not decode, as a decoded name holds it.
std::string undecodable(unsigned char byte) {
  std::string text;
  polydump::append_undecodable(text, byte);
  return text;
}

TEST(DrawingEncoding, ComesFromTheHeaderOrTheChoice) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> variables;  // header variables and values, in order
    std::optional<TextEncoding> chosen;
    unsigned code_page;
  };
  const Case cases[] = {
      {{}, std::nullopt, 1252},
      {{{"$ACADVER", "AC1009"}, {"$DWGCODEPAGE", "ansi_1251"}}, std::nullopt, 1251},
      {{{"$ACADVER", "AC1018"}, {"$DWGCODEPAGE", "ANSI_932"}}, std::nullopt, 932},
      // From AutoCAD 2007 on the text is UTF-8, whatever the code page says.
      {{{"$ACADVER", "AC1021"}, {"$DWGCODEPAGE", "ANSI_1251"}}, std::nullopt, 65001},
      {{{"$DWGCODEPAGE", "ANSI_1251"}, {"$ACADVER", "AC1032"}}, std::nullopt, 65001},
      // A code page the program does not know is the default one.
      {{{"$DWGCODEPAGE", "UNDEFINED"}}, std::nullopt, 1252},
      {{{"$DWGCODEPAGE", "dos932"}}, std::nullopt, 932},
      {{{"$ACADVER", "AC1032"}}, TextEncoding{1251}, 1251},
  };
  for (const Case& c : cases) {
    polydump::DrawingEncoding encoding(c.chosen);
    for (const auto& [variable, value] : c.variables) encoding.take(variable, value);
    EXPECT_EQ(encoding.current().code_page, c.code_page) << testing::PrintToString(c.variables);
  }
}

TEST(DrawingEncoding, NamesAreThoseOfHeadersInAnyCase) {
  const std::pair<const char*, std::optional<unsigned>> cases[] = {
      {"UTF-8", 65001},
      {"utf8", 65001},
      {"ANSI_1252", 1252},
      {"ansi_874", 874},
      {"ANSI_1258", 1258},
      {"DOS866", 866},
      {"cp1250", 1250},
      {"CP932", 932},
      {"BIG5", 950},
      {"ANSI_1259", std::nullopt},
      {"DOS1252", std::nullopt},
      {"ANSI_", std::nullopt},
      {"ANSI_1252x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, code_page] : cases) {
    const std::optional<TextEncoding> encoding = polydump::encoding_named(name);
    EXPECT_EQ(encoding ? std::optional<unsigned>(encoding->code_page) : std::nullopt, code_page) << name;
  }
  EXPECT_EQ(polydump::encoding_value_code("$ACADVER"), 1);
  EXPECT_EQ(polydump::encoding_value_code("$DWGCODEPAGE"), 3);
  EXPECT_EQ(polydump::encoding_value_code("$EXTMIN"), 0);
}

TEST(NameDecoder, DecodesThroughTheSystemsConverter) {
  struct Case {
    unsigned code_page;
    std::string name;  // the bytes in the drawing
    std::string text;  // decoded
  };
  const Case cases[] = {
      {1252, "TERRAIN_-_LIGNES_D_AR\xCATES", "TERRAIN_-_LIGNES_D_ARÊTES"},
      {1252, "C\xF4te", "Côte"},
      {1251, "\xC1\xE5\xF0\xE5\xE3", "Берег"},
      {1253, "\xC8\xDC\xEB\xE1\xF3\xF3\xE1", "Θάλασσα"},
      // The second byte of 表 is a backslash: it is part of the character, not an escape.
      {932, "\x8A\x43\x8A\xDD\x95\\U+0041", "海岸表U+0041"},
      {65001, "C\xC3\xB4te", "Côte"},
      // Escapes for characters outside the code page, in every version.
      {1252, "C\\U+00F4te", "Côte"},
      {65001, "\\U+6D77\\U+5cb8", "海岸"},
      {932, "\\U+00F4\x8A\x43", "ô海"},
      // What no character starts: a byte the code page leaves undefined, half a character, a
      // byte that is no UTF-8, a C1 control, which a terminal would act on.
      {1252,
       "A\x81"
       "B",
       std::string("A") + undecodable(0x81) + "B"},
      {1251, "\x98", undecodable(0x98)},
      {932, "A\x8A", std::string("A") + undecodable(0x8A)},
      {65001, "C\xC3te", std::string("C") + undecodable(0xC3) + "te"},
      {65001, "\xC2\x85", undecodable(0xC2) + undecodable(0x85)},
      // Escapes that stand for nothing stay as they are.
      {1252, "\\U+0085\\U+D800\\U+0000\\u+00F4\\U+00F", "\\U+0085\\U+D800\\U+0000\\u+00F4\\U+00F"},
      {1252, "sea level\t\x1b", "sea level\t\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name) + " in " + std::to_string(c.code_page));
    polydump::NameDecoder decoder;
    decoder.use(TextEncoding{c.code_page});
    EXPECT_EQ(decoder.decoded(c.name), c.text);
  }
}

TEST(ShownText, EscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string text;
    std::string bare;
    std::string quoted;
  };
  const Case cases[] = {
      {"HA_6292", "HA_6292", "HA_6292"},
      {"Côte", "Côte", "Côte"},
      {"A\tB\nC\rD", "A\\tB\\nC\\rD", "A\\tB\\nC\\rD"},
      {"\x1b[31mRED\x7f\x01", "\\x1b[31mRED\\x7f\\x01", "\\x1b[31mRED\\x7f\\x01"},
      {"say \"sea\"", "say \"sea\"", "say \\\"sea\\\""},
      {std::string("AR") + undecodable(0xCA) + "TES", "AR\\xcaTES", "AR\\xcaTES"},
      // A backslash is doubled only where an escape could be read from it.
      {"C:\\images\\coast", "C:\\images\\coast", "C:\\images\\coast"},
      {"C:\\temp\\new\\x\\", "C:\\\\temp\\\\new\\\\x\\", "C:\\\\temp\\\\new\\\\x\\"},
      {"\\\\", "\\\\\\", "\\\\\\"},
      {"\\\"", "\\\\\"", "\\\\\\\""},
      {"\\\t", "\\\\\\t", "\\\\\\t"},
      {std::string("\\") + undecodable(0x81), "\\\\\\x81", "\\\\\\x81"},
      {"\\U+00F4", "\\U+00F4", "\\U+00F4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(polydump::shown_text(c.text), c.bare);
    EXPECT_EQ(polydump::shown_text(c.text, Quoting::quoted), c.quoted);
    EXPECT_EQ(polydump::unescaped_text(c.bare), c.text);
    EXPECT_EQ(polydump::unescaped_text(c.quoted), c.text);
  }
  // A backslash that starts no escape, and escapes written in capitals, are read too.
  EXPECT_EQ(polydump::unescaped_text("a\\b\\x1B\\xCA\\x4\\"), std::string("a\\b\x1b") + undecodable(0xCA) + "\\x4\\");
}

TEST(ShownText, EveryShortTextComesBackFromItsShownForms) {
  // Every text of up to four pieces of those that meet in escapes: the shown forms are a code
  // for the text, whatever stands next to what.
  const std::vector<std::string> pieces = {
      "\\", "t", "x", "4", "1", "\"", "\t", "\x1b", "a", "\xC3\xA9", undecodable(0x81)};
  std::vector<std::string> texts = {""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts)
      for (const std::string& piece : pieces) longer.push_back(text + piece);
    for (const std::string& text : longer) {
      ASSERT_EQ(polydump::unescaped_text(polydump::shown_text(text)), text) << testing::PrintToString(text);
      ASSERT_EQ(polydump::unescaped_text(polydump::shown_text(text, Quoting::quoted)), text)
          << testing::PrintToString(text);
      const std::string shown = polydump::shown_text(text);
      for (const char c : shown) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << shown;
    }
    texts = std::move(longer);
  }
}

}  // namespace
