#include "picture/picture_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace polydump {
namespace {

constexpr double kPowersOfTen[kMaxDecimals + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

int decimals_for(double step) {
  if (!(step > 0) || step < 1 / kPowersOfTen[kMaxDecimals]) return kMaxDecimals;
  for (int decimals = -kMaxDecimals; decimals < kMaxDecimals; ++decimals) {
    const double grid = decimals < 0 ? kPowersOfTen[-decimals] : 1 / kPowersOfTen[decimals];
    if (grid <= step) return decimals;
  }
  return kMaxDecimals;
}

PictureNumber write_picture_number(double value, int decimals, char* out) {
  // The value in steps of the grid, a whole number; divided by an exact power of ten it is the
  // double nearest to the decimal text, as any reader of the text gets it.
  const double scale = kPowersOfTen[decimals < 0 ? -decimals : decimals];
  double steps = std::round(decimals < 0 ? value / scale : value * scale);
  if (steps == 0) {
    *out = '0';
    return {out + 1, 0.0};
  }
  const double written = decimals < 0 ? steps * scale : steps / scale;
  if (steps < 0) {
    *out++ = '-';
    steps = -steps;
  }
  // The digits of the steps, with zeros in front so that one stands before the point.
  char digits[kMaxPictureNumberChars + kMaxDecimals];
  const int places = decimals > 0 ? decimals : 0;
  std::memset(digits, '0', static_cast<std::size_t>(places));
  // Nearly always the steps fit a 64-bit integer, whose digits are quicker to write.
  char* const digits_end =
      steps < 0x1p63 ? std::to_chars(digits + places, digits + sizeof digits, static_cast<std::int64_t>(steps)).ptr
                     : std::to_chars(digits + places, digits + sizeof digits, steps, std::chars_format::fixed, 0).ptr;
  const char* const point = digits_end - places;
  out = std::copy(std::find_if<const char*>(digits, point - 1, [](char c) { return c != '0'; }), point, out);
  const char* fraction_end = digits_end;
  while (fraction_end > point && fraction_end[-1] == '0') --fraction_end;
  if (fraction_end > point) {
    *out++ = '.';
    out = std::copy(point, fraction_end, out);
  }
  for (int zero = 0; zero < -decimals; ++zero) *out++ = '0';
  return {out, written};
}

}  // namespace polydump
