// Names and paths as the command line shows them in its messages, summary lines, layer lists
// and pictures: what a terminal would act on or a script would split on is escaped, so that the
// line shows the text and stays one line of its fields. The layer code given back to -l is read
// with the escapes undone, so a listed name is always a code that takes its layer.
//
//   \t \n \r     a tab, a line feed, a carriage return
//   \xHH         any other control byte (0x00 to 0x1F, 0x7F), or a byte of a name that the
//                drawing's code page could not decode (see decoded_text.h)
//   \\           a backslash where an escape could be read from it: before t, n, r, x, a
//                backslash, a quotation mark or an escape; elsewhere it stands alone
//   \"           a quotation mark, where the text stands between quotation marks
// Every other byte passes unchanged, those of other letters in UTF-8 too.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

enum class Quoting {
  bare,    // the text stands alone: a layer list's first field, a path
  quoted,  // the text stands between quotation marks, as a layer in a summary line
};

/// text as shown, with the escapes above.
std::string shown_text(std::string_view text, Quoting quoting = Quoting::bare);

/// The text that shown stands for: each escape above undone (a \xHH of 0x80 or more as an
/// undecodable byte); a backslash that starts none stands for itself.
std::string unescaped_text(std::string_view shown);

}  // namespace polydump
