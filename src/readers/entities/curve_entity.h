// The entities that the world geometry draws as point lists of their own, not as a polyline's
// vertices: LINE, ARC, CIRCLE, ELLIPSE, SPLINE, HATCH and POINT. Each kind has a decoder of its
// own, which takes the entity's groups from the entity reader one by one and then draws the
// entity through a point sink, in the coordinates its frame() maps to its block's or the world's.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "geometry/placement.h"
#include "geometry/point_sink.h"
#include "readers/entities/group_input.h"
#include "readers/entities/group_values.h"
#include "readers/entities/shared_groups.h"
#include "records/path_kind.h"

namespace polydump {

class CurveEntity {
 public:
  virtual ~CurveEntity() = default;
  /// A new entity of the kind begins: what the last one gave is forgotten.
  virtual void start() = 0;
  /// One of its groups, other than its layer (8) and space (67); false when a value that the
  /// curve needs is no number.
  virtual bool take(const Group& group, GroupValues& values) = 0;
  /// The entity has ended: every group has come.
  virtual void finish() {}
  /// Why its stored values cannot describe it, as a warning says it; null when they can.
  virtual const char* problem() const { return nullptr; }
  /// What a warning says of an entity drawn otherwise than it is stored; null for none.
  virtual const char* note() const { return nullptr; }
  /// The map from the coordinates its points are worked out in to its block's or the world's.
  virtual Placement frame() const { return {}; }
  /// The point lists it draws: one, none for a curve of no length, a HATCH's boundary paths.
  virtual std::size_t paths() const { return 1; }
  /// Draws the points of path (below paths()) into sink, in parts of at most step_degrees.
  virtual void draw(std::size_t path, double step_degrees, PointSink& sink) const = 0;
};

/// The entity type that draws as kind: "LINE", "ARC"...; "POLYLINE" for a polyline.
std::string_view entity_type(PathKind kind);
/// The kind an entity type other than a polyline draws as, none for one the world geometry
/// does not draw.
std::optional<PathKind> curve_kind(std::string_view type);

}  // namespace polydump
