/*
 * Decodes one ARC or CIRCLE at a time and then draws it. start clears the last entity, take stores
 * the first value of each code, problem rejects bad radii and angles, and paths and draw turn the
 * values into points.
 */
#include "readers/entities/arc_entity.h"

#include <cmath>

#include "geometry/conic_points.h"

namespace polydump {

void ArcEntity::start() {
  seen_.clear();
  center_ = {};
  // The same decoder reads each entity in turn, so every value is reset here.
  radius_ = start_ = end_ = 0.0;
  extrusion_ = kDefaultExtrusion;
}

bool ArcEntity::take(const Group& group, GroupValues& values) {
  double* value = nullptr;
  switch (group.code) {
    case 10: value = &center_.x; break;
    case 20: value = &center_.y; break;
    case 30: value = &center_.z; break;
    case 40: value = &radius_; break;
    case 50: value = &start_; break;
    case 51: value = &end_; break;
    case 210: value = &extrusion_.x; break;
    case 220: value = &extrusion_.y; break;
    case 230: value = &extrusion_.z; break;
    default: return true;
  }
  // A CIRCLE ignores the angle groups and is always drawn whole.
  if (circle_ && (group.code == 50 || group.code == 51)) return true;
  // values.number runs only when seen_.first reports the code as new, so repeats change nothing.
  return !seen_.first(group.code) || values.number(group, *value);
}

const char* ArcEntity::problem() const {
  // Written as !(radius_ >= 0.0) so that a NaN radius is refused too.
  if (!(radius_ >= 0.0) || !std::isfinite(radius_)) return "a radius that is negative or not finite";
  if (!std::isfinite(start_) || !std::isfinite(end_)) return "an angle that is not finite";
  return nullptr;
}

std::size_t ArcEntity::paths() const {
  if (radius_ == 0.0) return 0;
  // An ARC whose counterclockwise span comes out 0, as with equal angles, has no path.
  return circle_ || counterclockwise_span(start_, end_, 360.0) != 0.0 ? 1 : 0;
}

void ArcEntity::draw(std::size_t, double step_degrees, PointSink& sink) const {
  if (circle_) {
    circle_points(center_, radius_, step_degrees, sink);
  } else {
    circular_points({center_, radius_, start_, counterclockwise_span(start_, end_, 360.0)}, step_degrees, sink);
  }
}

}  // namespace polydump
