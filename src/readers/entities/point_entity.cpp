/*
 * Fills one point from a POINT's groups 10, 20 and 30 and hands it to the sink as its only point.
 */
#include "readers/entities/point_entity.h"

namespace polydump {

void PointEntity::start() {
  seen_.clear();
  point_ = {};
}

bool PointEntity::take(const Group& group, GroupValues& values) {
  double* value = nullptr;
  switch (group.code) {
    case 10: value = &point_.x; break;
    case 20: value = &point_.y; break;
    case 30: value = &point_.z; break;
    default: return true;
  }
  // The value is parsed only when seen_.first reports the code; otherwise the group is passed over
  // and true returned.
  return !seen_.first(group.code) || values.number(group, *value);
}

void PointEntity::draw(std::size_t, double, PointSink& sink) const { sink.point(point_); }

}  // namespace polydump
