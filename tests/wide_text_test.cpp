// Paths between UTF-8 and the UTF-16 of the Windows calls: every name Windows can give comes
// back as the same name, and bytes that are not UTF-8 name no file at all rather than another.
#include <gtest/gtest.h>

#include "platform/wide_text.h"

namespace {

using polydump::utf16_of_utf8;
using polydump::utf8_of_utf16;

TEST(WideText, NamesGoToUtf16AndBackUnchanged) {
  struct Row {
    std::string text;
    std::u16string wide;
  };
  const Row rows[] = {
      {"map1.dxf", u"map1.dxf"},
      {"\xEF\xBD\x8D\xEF\xBD\x81\xEF\xBD\x90.dxf", u"\uFF4D\uFF41\uFF50.dxf"},  // full-width letters
      {"a\xEF\xBC\xBC" "b.rak", u"a\uFF3Cb.rak"},                                 // a full-width backslash
      {"\xCE\xB8\xCE\xAC\xCE\xBB\xCE\xB1\xCF\x83\xCF\x83\xCE\xB1", u"\u03B8\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1"},
      {"\xF0\x9F\x8C\x8A", u"\U0001F30A"},  // outside the first plane: a surrogate pair
      {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u0080\u07FF\u0800\uFFFF\U0010FFFF"},
      // Surrogates alone, which a Windows name may hold: their three bytes each.
      {"a\xED\xA0\x80z", std::u16string(u"a") + char16_t(0xD800) + u"z"},
      {"\xED\xBF\xBF", std::u16string(1, char16_t(0xDFFF))},
      {"\xED\xB0\x80\xED\xA0\x80", std::u16string{char16_t(0xDC00), char16_t(0xD800)}},  // low then high
      {"", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(utf8_of_utf16(row.wide), row.text);
    EXPECT_EQ(utf16_of_utf8(row.text), row.wide);
  }
}

TEST(WideText, BytesThatAreNotUtf8NameNoFile) {
  for (const std::string& text : {
           std::string("Mer_\xE9"),     // a byte of a code page
           std::string("\x80"),         // a follower alone
           std::string("\xC3"),         // cut short
           std::string("\xE2\x82"),     // cut short
           std::string("\xC0\xAF"),     // the long form of "/"
           std::string("\xE0\x9F\xBF"), // a long form
           std::string("\xF0\x8F\xBF\xBF"),
           std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
           std::string("\xF8\x88\x80\x80\x80"),
           std::string("\xC3(", 2),
           // A pair written as two halves: U+1F30A has its own four bytes.
           std::string("\xED\xA0\xBC\xED\xBC\x8A"),
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(utf16_of_utf8(text).has_value());
  }
}

}  // namespace
