// The decoder of a POLYLINE, for both geometries: its flags (70), which say whether its
// VERTEXes draw a line at all (not a mesh's faces), whether it closes and whether it lies in 3D;
// and, in the world geometry on a layer it may draw, its elevation (30), extrusion
// (210/220/230) and space (67). The polyline begins at the entity's end, its plane known, and
// ends at the first entity after it that is no VERTEX.
#pragma once

#include <cstdint>

#include "readers/entities/group_values.h"
#include "readers/entities/polyline_shape.h"
#include "readers/entities/polyline_target.h"
#include "readers/entities/shared_groups.h"

namespace polydump {

class PolylineEntity {
 public:
  /// A new POLYLINE begins, in the ENTITIES section or not.
  void start(bool entities_section);
  /// One of its groups other than its layer (8); false when a value is no number.
  bool take(const Group& group, GroupValues& values, const PolylineTarget& target);
  /// The entity has ended: its VERTEXes follow.
  void finish(PolylineTarget& target);
  /// An entity other than a VERTEX has begun at line: the polyline's vertices have ended.
  void end_vertices(PolylineTarget& target, std::uint64_t line);

  /// Whether a VERTEX now is one of the polyline's.
  bool vertices_follow() const { return vertices_follow_; }
  /// Whether its vertices are wanted, the VERTEXes that draw on its line.
  bool vertices_wanted() const { return wanted_; }
  /// Whether its vertices have heights of their own and no bulges.
  bool three_d() const { return shape_.three_d; }

 private:
  SeenGroups seen_;
  int flags_ = 0;
  PolylineShape shape_;
  EntitySpace space_;
  bool vertices_follow_ = false;
  bool wanted_ = false;
};

}  // namespace polydump
