/*
 * Collects an ELLIPSE's groups into its centre, major axis, ratio, parameters and normal, checks
 * them, and draws the counterclockwise span between its two parameters as elliptic points.
 */
#include "readers/entities/ellipse_entity.h"

#include <cmath>

#include "geometry/conic_points.h"

namespace polydump {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

}  // namespace

// Resets to the values a missing group leaves: a full turn, ratio 1, about the default normal.
void EllipseEntity::start() {
  seen_.clear();
  center_ = major_ = {};
  extrusion_ = kDefaultExtrusion;
  ratio_ = 1.0;
  start_ = 0.0;
  end_ = kTurn;
}

bool EllipseEntity::take(const Group& group, GroupValues& values) {
  double* value = nullptr;
  switch (group.code) {
    case 10: value = &center_.x; break;
    case 20: value = &center_.y; break;
    case 30: value = &center_.z; break;
    case 11: value = &major_.x; break;
    case 21: value = &major_.y; break;
    case 31: value = &major_.z; break;
    case 40: value = &ratio_; break;
    case 41: value = &start_; break;
    case 42: value = &end_; break;
    case 210: value = &extrusion_.x; break;
    case 220: value = &extrusion_.y; break;
    case 230: value = &extrusion_.z; break;
    default: return true;
  }
  // Only a code's first group is read; a later repeat is accepted without its value being parsed.
  return !seen_.first(group.code) || values.number(group, *value);
}

const char* EllipseEntity::problem() const {
  if (!(ratio_ > 0.0 && ratio_ <= 1.0)) return "an axis ratio outside (0, 1]";
  if (!std::isfinite(start_) || !std::isfinite(end_)) return "a parameter that is not finite";
  return nullptr;
}

// No path when the span is zero, as when both parameters are 1.0.
std::size_t EllipseEntity::paths() const { return counterclockwise_span(start_, end_, kTurn) != 0.0 ? 1 : 0; }

void EllipseEntity::draw(std::size_t, double step_degrees, PointSink& sink) const {
  // The minor axis is worked out from the major axis, the normal and the ratio.
  const EllipticRun run{center_, major_, minor_axis(major_, extrusion_, ratio_), start_,
                        counterclockwise_span(start_, end_, kTurn)};
  elliptic_points(run, ratio_, step_degrees, sink);
}

}  // namespace polydump
