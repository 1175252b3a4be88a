// The decoder of a POINT: one point, groups 10/20/30, in the coordinates of its block or of the
// world; drawn only on request, as a point list of one point.
#pragma once

#include "readers/entities/curve_entity.h"

namespace polydump {

class PointEntity : public CurveEntity {
 public:
  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  SeenGroups seen_;
  Vector3 point_;
};

}  // namespace polydump
