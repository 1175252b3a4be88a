// The numbers of the picture: coordinates written with no more digits than the picture needs,
// on a grid of a power of ten, with the value the text stands for, so that the picture's
// relative moves add up to where the points are. Used by the SVG picture.
#pragma once

namespace polydump {

// The grid runs from 10^-22 to 10^22, the powers of ten that a double holds exactly.
inline constexpr int kMaxDecimals = 22;

// Up to 53 digits (a value below 1e31 on the finest grid), a sign and a point.
inline constexpr int kMaxPictureNumberChars = 56;

/// The decimals of the coarsest grid 10^-decimals whose step is at most step; kMaxDecimals for
/// a step of zero or below the finest grid, -kMaxDecimals above the coarsest.
int decimals_for(double step);

struct PictureNumber {
  char* end;       // where the text written ends
  double written;  // the value the text stands for, as a double
};

/// Writes value, which must be below 1e31 in magnitude, rounded to the nearest multiple of
/// 10^-decimals (ties away from zero), without trailing zeros after a point and without a
/// sign on zero; out has room for kMaxPictureNumberChars.
PictureNumber write_picture_number(double value, int decimals, char* out);

}  // namespace polydump
