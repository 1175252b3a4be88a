#include "geometry/arc_points.h"

#include <cmath>

#include "geometry/angle_units.h"
#include "geometry/part_count.h"
#include "numbers/angle_functions.h"

namespace polydump {
namespace {

Point2 turned(Point2 v, double cosine, double sine) { return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine}; }

}  // namespace

Arc::Arc(Point2 start, Point2 end, double bulge, double step_degrees) {
  const double dx = end.x - start.x, dy = end.y - start.y;
  if (bulge == 0.0 || !std::isfinite(bulge) || !std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0))
    return;
  const double angle = 4.0 * arc_tangent(std::abs(bulge));  // in radians
  parts_ = part_count(angle * kDegreesPerRadian, step_degrees);
  if (parts_ == 1) return;
  // The center lies on the chord's perpendicular through its middle, (1/b - b) / 4 chord
  // lengths to the left of the way from start to end: on the chord for a half circle
  // (b = 1), to the right of it for a clockwise arc (b < 0).
  const double off = (1.0 / bulge - bulge) / 4.0;
  center_ = {start.x + dx / 2.0 - dy * off, start.y + dy / 2.0 + dx * off};
  start_ = at_ = {start.x - center_.x, start.y - center_.y};
  part_radians_ = std::copysign(angle, bulge) / parts_;
  const SineCosine part = sine_cosine(part_radians_);
  part_cosine_ = part.cosine;
  part_sine_ = part.sine;
}

Point2 Arc::next() {
  ++done_;
  if (done_ % kExactEvery == 0) {
    const SineCosine turn = sine_cosine(done_ * part_radians_);
    at_ = turned(start_, turn.cosine, turn.sine);
  } else {
    at_ = turned(at_, part_cosine_, part_sine_);
  }
  return {center_.x + at_.x, center_.y + at_.y};
}

}  // namespace polydump
