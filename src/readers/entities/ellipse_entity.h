// The decoder of an ELLIPSE: its centre (10/20/30) and the end of its major axis seen from the
// centre (11/21/31) in world (or block) coordinates, the normal of its plane (210/220/230),
// the ratio of its minor axis to its major (40) and the parameters it runs between (41, 42),
// counterclockwise about the normal, in radians.
#pragma once

#include <numbers>

#include "geometry/object_coordinates.h"
#include "readers/entities/curve_entity.h"

namespace polydump {

class EllipseEntity : public CurveEntity {
 public:
  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  const char* problem() const override;
  /// None when its parameters are the same number.
  std::size_t paths() const override;
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  SeenGroups seen_;
  Vector3 center_, major_;
  Vector3 extrusion_ = kDefaultExtrusion;
  double ratio_ = 1.0;
  double start_ = 0.0, end_ = 2.0 * std::numbers::pi;
};

}  // namespace polydump
