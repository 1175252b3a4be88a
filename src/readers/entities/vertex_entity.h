// The decoder of a VERTEX of a POLYLINE, for both geometries: its x (10), y (20) and flags
// (70); in the world geometry besides, a 3D polyline's vertex its height (30), a planar one's its
// bulge (42), the arc to the next vertex. The entity reader hands it on at the entity's end.
#pragma once

#include "readers/entities/group_values.h"
#include "readers/entities/polyline_shape.h"

namespace polydump {

class VertexEntity {
 public:
  /// world: the world geometry's reading, with heights and bulges.
  explicit VertexEntity(bool world) : world_(world) {}

  /// A new VERTEX begins, of a polyline in 3D or not.
  void start(bool three_d) {
    vertex_ = {};
    flags_ = 0;
    x_seen_ = y_seen_ = z_seen_ = bulge_seen_ = flags_seen_ = false;
    height_read_ = world_ && three_d;
    bulge_read_ = world_ && !three_d;
  }
  /// One of its groups; false when a value is no number.
  bool take(const Group& group, GroupValues& values);
  /// Whether it lies on the polyline's line: a spline frame's control point does not.
  bool on_line() const { return (flags_ & kSplineFrameFlag) == 0; }
  const StoredVertex& vertex() const { return vertex_; }

 private:
  // A vertex of a spline's frame is a control point, not on the drawn curve.
  static constexpr int kSplineFrameFlag = 16;

  const bool world_;
  bool height_read_ = false, bulge_read_ = false;
  StoredVertex vertex_;
  int flags_ = 0;
  bool x_seen_ = false, y_seen_ = false, z_seen_ = false, bulge_seen_ = false, flags_seen_ = false;
};

// Every group of a wanted polyline's vertices passes here: defined where the reader can take it
// in. Only the first group of each code counts.
inline bool VertexEntity::take(const Group& group, GroupValues& values) {
  switch (group.code) {
    case 10: return x_seen_ || (x_seen_ = values.number(group, vertex_.x));
    case 20: return y_seen_ || (y_seen_ = values.number(group, vertex_.y));
    case 70: return flags_seen_ || (flags_seen_ = values.integer(group, flags_));
    case 30: return !height_read_ || z_seen_ || (z_seen_ = values.number(group, vertex_.z));
    case 42: return !bulge_read_ || bulge_seen_ || (bulge_seen_ = values.number(group, vertex_.bulge));
    default: return true;
  }
}

}  // namespace polydump
