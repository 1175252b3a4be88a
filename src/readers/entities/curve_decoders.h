// The decoders of the entities drawn as point lists of their own, one of each kind (see
// curve_entity.h), and which of them reads the entity at hand. The entity reader holds them for
// the world geometry, and reads with them the space (67) that the decoders leave to it.
#pragma once

#include <cstddef>

#include "readers/entities/arc_entity.h"
#include "readers/entities/curve_entity.h"
#include "readers/entities/ellipse_entity.h"
#include "readers/entities/group_values.h"
#include "readers/entities/hatch_entity.h"
#include "readers/entities/line_entity.h"
#include "readers/entities/point_entity.h"
#include "readers/entities/shared_groups.h"
#include "readers/entities/spline_entity.h"
#include "records/path_kind.h"

namespace polydump {

class CurveDecoders {
 public:
  /// Splines and hatches hold at most most_values values each (see EntityReadOptions).
  explicit CurveDecoders(std::size_t most_values) : spline_(most_values), hatch_(most_values) {}

  /// An entity that draws as kind begins, in the ENTITIES section or not; false when no
  /// decoder reads its kind.
  bool start(PathKind kind, bool entities_section);
  /// One of its groups other than its layer (8); those of its curve only on a layer that may be
  /// drawn. False when a value that the curve needs is no number.
  bool take(const Group& group, GroupValues& values, bool layer_drawable) {
    if (group.code == 67) return space_.take(group, values);
    return !layer_drawable || current_->take(group, values);
  }
  /// The entity has ended: every group has come.
  const CurveEntity& finish() {
    current_->finish();
    return *current_;
  }
  PathKind kind() const { return kind_; }
  bool model_space() const { return space_.model_space(); }

 private:
  CurveEntity* of(PathKind kind);

  LineEntity line_;
  ArcEntity arc_{false};
  ArcEntity circle_{true};
  EllipseEntity ellipse_;
  SplineEntity spline_;
  HatchEntity hatch_;
  PointEntity point_;
  CurveEntity* current_ = &line_;
  PathKind kind_ = PathKind::line;
  EntitySpace space_;
};

}  // namespace polydump
