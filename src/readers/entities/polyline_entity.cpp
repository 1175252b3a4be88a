#include "readers/entities/polyline_entity.h"

namespace polydump {
namespace {

// A 3D polyline's points are in the coordinates of its block, or of the world, not of a plane.
constexpr int kThreeDFlag = 8;
// Polygon and polyface meshes list faces in their vertices, not a line.
constexpr int kMeshFlags = 16 | 64;

}  // namespace

void PolylineEntity::start(bool entities_section) {
  seen_.clear();
  flags_ = 0;
  shape_ = {};
  space_.start(entities_section);
}

bool PolylineEntity::take(const Group& group, GroupValues& values, const PolylineTarget& target) {
  if (group.code == 70) return !seen_.first(70) || values.integer(group, flags_);
  if (!target.layer_drawable()) return true;
  switch (group.code) {
    case 30: return first_number(group, values, seen_, shape_.elevation);
    case 67: return space_.take(group, values);
    default: return take_extrusion(group, values, seen_, shape_.extrusion);
  }
}

void PolylineEntity::finish(PolylineTarget& target) {
  vertices_follow_ = true;
  wanted_ = false;
  if ((flags_ & kMeshFlags) != 0) return;
  shape_.closed = (flags_ & kClosedFlag) != 0;
  shape_.three_d = (flags_ & kThreeDFlag) != 0;
  wanted_ = target.begin(space_.model_space(), shape_, false);
}

void PolylineEntity::end_vertices(PolylineTarget& target, std::uint64_t line) {
  // Its plane came before its vertices, so its end cannot find it wrong.
  if (vertices_follow_ && wanted_) target.end(shape_, line);
  vertices_follow_ = false;
}

}  // namespace polydump
