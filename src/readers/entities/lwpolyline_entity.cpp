/*
 * Resets the decoder per LWPOLYLINE, reads the form's groups, and closes the polyline at the
 * entity's end. The point still open is handed on there, after any bulge it waits for.
 */
#include "readers/entities/lwpolyline_entity.h"

namespace polydump {

void LwpolylineEntity::start(bool entities_section) {
  begun_ = wanted_ = open_ = false;
  seen_.clear();
  flags_ = 0;
  shape_ = {};
  space_.start(entities_section);
}

bool LwpolylineEntity::take_form(const Group& group, GroupValues& values) {
  switch (group.code) {
    case 38:
      return first_number(group, values, seen_, shape_.elevation);
    case 70:
      return !seen_.first(70) || values.integer(group, flags_);
    case 67:
      // The points are drawn, or held, in the space known when they begin.
      if (begun_ && space_.unread()) return values.fail("the space (group 67) before the points of the LWPOLYLINE");
      return space_.take(group, values);
    default:
      return take_extrusion(group, values, seen_, shape_.extrusion);
  }
}

bool LwpolylineEntity::finish(PolylineTarget& target, std::uint64_t line) {
  // An LWPOLYLINE without points still begins a polyline, so the target sees each entity.
  if (!begun_) wanted_ = target.begin(space_.model_space(), shape_, true);
  if (open_) target.vertex(point_);
  // The closing flag is set only here, since group 70 may come after the points.
  shape_.closed = (flags_ & kClosedFlag) != 0;
  // A polyline not wanted is not ended, and finishing it succeeds.
  return !wanted_ || target.end(shape_, line);
}

}  // namespace polydump
