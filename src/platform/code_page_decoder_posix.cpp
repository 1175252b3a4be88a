#include "platform/code_page_decoder.h"

#include <iconv.h>

#include <bit>
#include <string>

namespace polydump {
namespace {

// iconv's name for a Windows code page number.
std::string iconv_name(unsigned code_page) {
  switch (code_page) {
    case CodePageDecoder::kUtf8:
      return "UTF-8";
    case 10000:
      return "MACINTOSH";
    case 20127:
      return "ASCII";
    case 1361:
      return "JOHAB";
    default:
      return "CP" + std::to_string(code_page);
  }
}

iconv_t descriptor(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

bool CodePageDecoder::open(unsigned code_page) {
  close();
  // UTF-32 in the machine's order, so that a character comes out as one char32_t.
  const iconv_t opened =
      iconv_open(std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE", iconv_name(code_page).c_str());
  if (opened == reinterpret_cast<iconv_t>(-1)) return false;
  converter_ = opened;
  code_page_ = code_page;
  return true;
}

void CodePageDecoder::close() {
  if (code_page_ != 0) iconv_close(descriptor(converter_));
  converter_ = nullptr;
  code_page_ = 0;
}

bool CodePageDecoder::character(std::string_view bytes, char32_t& decoded) {
  if (code_page_ == 0) return false;
  const iconv_t cd = descriptor(converter_);
  // From the initial state, and flushed after: the code pages that combine a letter with the
  // accent after it (1255, 1258) hold the letter back until they see what follows.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char32_t out[2];
  char* in_at = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out_at = reinterpret_cast<char*>(out);
  std::size_t out_left = sizeof out;
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) return false;
  if (iconv(cd, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) return false;
  if (in_left != 0 || out_left != sizeof out - sizeof(char32_t)) return false;
  decoded = out[0];
  return true;
}

}  // namespace polydump
