#include "readers/entities/arc_points.h"

#include <cmath>
#include <numbers>

namespace polydump {

Arc::Arc(Point2 start, Point2 end, double bulge, double step_degrees) {
  const double dx = end.x - start.x, dy = end.y - start.y;
  if (bulge == 0.0 || !std::isfinite(bulge) || !std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0))
    return;
  const double angle_degrees = 4.0 * std::atan(std::abs(bulge)) * (180.0 / std::numbers::pi);
  const double parts = std::ceil(angle_degrees / step_degrees - 1e-9);
  // Written so that a step that is no number, or none at all, gives one part or the most.
  parts_ = !(parts > 1.0) ? 1 : parts > kMaxParts ? kMaxParts : static_cast<int>(parts);
  // The center lies on the chord's perpendicular through its middle, (1/b - b) / 4 chord
  // lengths to the left of the way from start to end: on the chord for a half circle
  // (b = 1), to the right of it for a clockwise arc (b < 0).
  const double off = (1.0 / bulge - bulge) / 4.0;
  center_ = {start.x + dx / 2.0 - dy * off, start.y + dy / 2.0 + dx * off};
  from_center_ = {start.x - center_.x, start.y - center_.y};
  part_radians_ = std::copysign(4.0 * std::atan(std::abs(bulge)), bulge) / parts_;
}

Point2 Arc::point(int part) const {
  const double turn = part * part_radians_;
  const double cosine = std::cos(turn), sine = std::sin(turn);
  return {center_.x + from_center_.x * cosine - from_center_.y * sine,
          center_.y + from_center_.x * sine + from_center_.y * cosine};
}

}  // namespace polydump
