#include "numbers/angle_functions.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace polydump {
namespace {

constexpr double kHalfPi = 1.5707963267948966192313216916398;

// The polynomial of the given coefficients, the highest power's first, at x.
template <std::size_t N>
constexpr double polynomial(const double (&coefficients)[N], double x) {
  double sum = 0.0;
  for (const double coefficient : coefficients) sum = sum * x + coefficient;
  return sum;
}

// atan(u) for |u| <= tan(pi/24) = 0.1317: its Taylor series, whose tenth term is already
// below a unit of the last place.
double small_arc_tangent(double u) {
  constexpr double kTerms[] = {-1.0 / 19, 1.0 / 17, -1.0 / 15, 1.0 / 13, -1.0 / 11,
                               1.0 / 9,   -1.0 / 7, 1.0 / 5,   -1.0 / 3};
  const double u2 = u * u;
  return u + u * u2 * polynomial(kTerms, u2);
}

// sin(r) and cos(r) for |r| <= pi/4, by their Taylor series up to the 19th and 18th powers.
SineCosine small_sine_cosine(double r) {
  constexpr double kSineTerms[] = {-1.0 / 121645100408832000.0, 1.0 / 355687428096000.0, -1.0 / 1307674368000.0,
                                   1.0 / 6227020800.0,          -1.0 / 39916800.0,      1.0 / 362880.0,
                                   -1.0 / 5040.0,               1.0 / 120.0,            -1.0 / 6.0};
  constexpr double kCosineTerms[] = {1.0 / 6402373705728000.0, -1.0 / 20922789888000.0, 1.0 / 87178291200.0,
                                     -1.0 / 479001600.0,       1.0 / 3628800.0,         -1.0 / 40320.0,
                                     1.0 / 720.0,              -1.0 / 24.0,             1.0 / 2.0};
  const double r2 = r * r;
  return {r + r * r2 * polynomial(kSineTerms, r2), 1.0 - r2 * polynomial(kCosineTerms, r2)};
}

}  // namespace

double arc_tangent(double x) {
  if (std::isnan(x)) return x;
  const double magnitude = std::abs(x);
  // Above 1, atan(x) = pi/2 - atan(1/x).
  const bool inverted = magnitude > 1.0;
  const double t = inverted ? 1.0 / magnitude : magnitude;
  // atan(t) = c + atan((t - tan c) / (1 + t tan c)) for c the multiple of pi/12 nearest to
  // atan(t), which leaves |u| <= tan(pi/24).
  struct Step {
    double bound, angle, tangent;  // below tan(bound) the step of angle c, whose tan c is given
  };
  constexpr Step kSteps[] = {
      {0.13165249758739585347, 0.0, 0.0},
      {0.41421356237309504880, 0.26179938779914943654, 0.26794919243112270647},
      {0.76732698797896048894, 0.52359877559829887308, 0.57735026918962576451},
      {std::numeric_limits<double>::infinity(), 0.78539816339744830962, 1.0},
  };
  const Step* step = kSteps;
  while (t > step->bound) ++step;
  double angle = step->angle + small_arc_tangent((t - step->tangent) / (1.0 + t * step->tangent));
  if (inverted) angle = kHalfPi - angle;
  return std::copysign(angle, x);
}

double arc_tangent2(double y, double x) {
  constexpr double kPi = 2.0 * kHalfPi;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x > 0.0) return arc_tangent(y / x);
  if (x < 0.0) return y < 0.0 ? arc_tangent(y / x) - kPi : arc_tangent(y / x) + kPi;
  return y > 0.0 ? kHalfPi : y < 0.0 ? -kHalfPi : 0.0;
}

SineCosine sine_cosine(double radians) {
  // Angles beyond a million turns, or not finite, have no digit of their sine left.
  constexpr double kLargest = 1e6 * 2 * 3.14159265358979323846;
  if (!(std::abs(radians) <= kLargest)) return {std::nan(""), std::nan("")};
  // The angle less the nearest multiple of pi/2, that multiple taken off in two parts: the
  // first, pi/2 to 33 bits, is exact times any multiple of up to 20 bits.
  constexpr double kHalfPiHigh = 1.57079632673412561417;
  constexpr double kHalfPiLow = 6.07710050650619224932e-11;
  const double scaled = radians / kHalfPi;
  const auto quarters = static_cast<long long>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
  const double nearest = static_cast<double>(quarters);
  const SineCosine r = small_sine_cosine((radians - nearest * kHalfPiHigh) - nearest * kHalfPiLow);
  switch (quarters & 3) {
    case 0: return r;
    case 1: return {r.cosine, -r.sine};
    case 2: return {-r.sine, -r.cosine};
    default: return {-r.cosine, r.sine};
  }
}

}  // namespace polydump
