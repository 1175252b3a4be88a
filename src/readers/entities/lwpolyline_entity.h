// The decoder of an LWPOLYLINE, for both geometries: its points, x (10) and y (20), handed to
// the polyline target as they come; a point without its y lies at y 0. The stored geometry
// hands a point on at its y, or at the next point when it has none. The world geometry reads
// besides each point's bulge (42), which follows it, so that a point is complete at the next
// one or at the entity's end; and, on a layer it may draw, the polyline's form: closing flag
// (70), elevation (38), extrusion (210/220/230) and space (67), which comes before the points.
#pragma once

#include <cstdint>

#include "readers/entities/group_values.h"
#include "readers/entities/polyline_shape.h"
#include "readers/entities/polyline_target.h"
#include "readers/entities/shared_groups.h"

namespace polydump {

class LwpolylineEntity {
 public:
  /// A new LWPOLYLINE begins, in the ENTITIES section or not.
  void start(bool entities_section);
  /// One of its groups other than its layer (8); false where the drawing is found wrong.
  bool take(const Group& group, GroupValues& values, PolylineTarget& target);
  /// The entity has ended; false when the world geometry finds the polyline wrong.
  bool finish(PolylineTarget& target, std::uint64_t line);
  /// Whether its points have begun: its layer may no longer come.
  bool points_begun() const { return begun_; }
  /// Whether its points have begun on a polyline not wanted: they are passed over.
  bool points_passed() const { return begun_ && !wanted_; }

 private:
  bool take_form(const Group& group, GroupValues& values);

  bool begun_ = false;
  bool wanted_ = false;
  // The point read last, not yet handed on: its y and bulge may follow.
  StoredVertex point_;
  bool open_ = false;
  bool y_seen_ = false, bulge_seen_ = false;
  SeenGroups seen_;  // of the form's groups
  int flags_ = 0;
  PolylineShape shape_;
  EntitySpace space_;
};

// Every group of an LWPOLYLINE passes here: defined where the reader can take it in.
inline bool LwpolylineEntity::take(const Group& group, GroupValues& values, PolylineTarget& target) {
  switch (group.code) {
    case 10:
      if (!begun_) {
        begun_ = true;
        wanted_ = target.begin(space_.model_space(), shape_, true);
      }
      if (!wanted_) return true;
      if (open_) target.vertex(point_);
      point_ = {};
      open_ = true;
      y_seen_ = bulge_seen_ = false;
      return values.number(group, point_.x);
    case 20:
      if (!open_ || y_seen_) return true;
      y_seen_ = true;
      if (!values.number(group, point_.y)) return false;
      if (!target.world()) {
        target.vertex(point_);
        open_ = false;
      }
      return true;
    case 42:
      if (!open_ || bulge_seen_ || !target.world()) return true;
      bulge_seen_ = true;
      return values.number(group, point_.bulge);
    default:
      return !target.world() || !target.layer_drawable() || take_form(group, values);
  }
}

}  // namespace polydump
