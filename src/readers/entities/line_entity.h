// The decoder of a LINE: two points, groups 10/20/30 and 11/21/31, in the coordinates of its
// block or of the world; its extrusion moves neither.
#pragma once

#include "readers/entities/curve_entity.h"

namespace polydump {

class LineEntity : public CurveEntity {
 public:
  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  SeenGroups seen_;
  Vector3 start_, end_;
};

}  // namespace polydump
