// The group writer of the benchmark's drawing generator.
#include "drawing_writer.h"

#include <charconv>

namespace polydump::bench {

namespace {

// Holds the drawing's bytes until a large write; a few entities' worth.
constexpr std::size_t kFlushAt = std::size_t{1} << 20;

// Right-aligns text in width columns, as AutoCAD writes group codes and integers.
void append_aligned(std::string& to, std::string_view text, std::size_t width) {
  // Text longer than width is kept whole: code 330 needs no padding, while code 8 becomes "  8".
  if (text.size() < width) to.append(width - text.size(), ' ');
  to += text;
}

}  // namespace

void DrawingWriter::group(int code, std::string_view value) {
  char field[8];
  const char* end = std::to_chars(field, field + sizeof field, code).ptr;
  append_aligned(text_, std::string_view(field, static_cast<std::size_t>(end - field)), 3);
  text_ += "\r\n";
  text_ += value;
  text_ += "\r\n";
  // The check follows the append, so each flush hands whole groups to the file once about 1 MiB is
  // held.
  if (text_.size() >= kFlushAt) flush();
}

void DrawingWriter::coordinate(int code, std::int64_t micrometres, int decimals) {
  // Adding kMicro pads the remainder to seven digits with a leading 1, which substr then drops,
  // truncating without rounding: 123456789 µm at 3 decimals gives "1456789", so "456", so
  // "123.456".
  const std::string fraction = std::to_string(kMicro + micrometres % kMicro);
  group(code, std::to_string(micrometres / kMicro) + "." + fraction.substr(1, static_cast<std::size_t>(decimals)));
}

void DrawingWriter::integer(int code, std::int64_t value) {
  std::string text;
  // Group 70 with value 1 becomes "     1"; group 90 pads to nine columns.
  append_aligned(text, std::to_string(value), code >= 90 && code <= 99 ? 9 : 6);
  group(code, text);
}

std::string DrawingWriter::handle() {
  char digits[16];
  // Post-increment: the first call returns first_handle itself. to_chars writes lower-case hex,
  // which the loop upper-cases.
  char* end = std::to_chars(digits, digits + sizeof digits, next_handle_++, 16).ptr;
  std::string text(digits, end);
  for (char& c : text) c = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

std::string DrawingWriter::entity(std::string_view type, std::string_view owner, std::string_view layer,
                                  std::initializer_list<std::string_view> subclasses) {
  group(0, type);
  std::string own = handle();
  group(5, own);
  // R12 heads carry no owner or subclass markers, so owner and subclasses go unused here.
  if (layout_ == Layout::kR12) {
    group(8, layer);
    return own;
  }
  group(330, owner);
  group(100, "AcDbEntity");
  group(8, layer);
  for (std::string_view subclass : subclasses) group(100, subclass);
  return own;
}

void DrawingWriter::flush() {
  std::fwrite(text_.data(), 1, text_.size(), out_);
  written_ += text_.size();
  text_.clear();
}

}  // namespace polydump::bench
