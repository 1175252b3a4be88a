/*
 * Keeps the first value of each of the six coordinate groups and draws the LINE as its two points,
 * ignoring the path index and step.
 */
#include "readers/entities/line_entity.h"

namespace polydump {

void LineEntity::start() {
  seen_.clear();
  start_ = end_ = {};
}

bool LineEntity::take(const Group& group, GroupValues& values) {
  double* value = nullptr;
  switch (group.code) {
    case 10: value = &start_.x; break;
    case 20: value = &start_.y; break;
    case 30: value = &start_.z; break;
    case 11: value = &end_.x; break;
    case 21: value = &end_.y; break;
    case 31: value = &end_.z; break;
    default: return true;
  }
  // A repeated code is passed over; a first value that is no number fails the reading.
  return !seen_.first(group.code) || values.number(group, *value);
}

void LineEntity::draw(std::size_t, double, PointSink& sink) const {
  sink.point(start_);
  sink.point(end_);
}

}  // namespace polydump
