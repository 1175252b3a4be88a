// The decoder of an ARC or a CIRCLE: its centre (10/20/30) and radius (40) in the object
// coordinates of its extrusion (210/220/230); an ARC runs counterclockwise from its start
// angle (50) to its end angle (51), in degrees, a CIRCLE whole from angle 0.
#pragma once

#include "geometry/object_coordinates.h"
#include "readers/entities/curve_entity.h"

namespace polydump {

class ArcEntity : public CurveEntity {
 public:
  explicit ArcEntity(bool circle) : circle_(circle) {}

  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  const char* problem() const override;
  Placement frame() const override { return object_to_world(extrusion_); }
  /// None for a radius of 0 or an ARC whose angles are the same number.
  std::size_t paths() const override;
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  const bool circle_;
  SeenGroups seen_;
  Vector3 center_;
  double radius_ = 0.0;
  double start_ = 0.0, end_ = 0.0;
  Vector3 extrusion_ = kDefaultExtrusion;
};

}  // namespace polydump
