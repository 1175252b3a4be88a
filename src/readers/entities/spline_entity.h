// The decoder of a SPLINE: its degree (71), knots (40), control points (10/20/30) and weights
// (41, 1 where absent) in world (or block) coordinates, and its closed flag (70 bit 1), drawn as
// the NURBS curve they define. The counts are those of the values stored, not those that
// groups 72 and 73 claim. A spline with fit points (11/21/31) and no control points is drawn
// through its fit points as straight segments.
//
// Its values are held while it is drawn: at most a given number of control points and fit
// points, and as many knots and weights; a spline with more draws nothing.
#pragma once

#include <vector>

#include "geometry/nurbs_curve.h"
#include "readers/entities/curve_entity.h"

namespace polydump {

class SplineEntity : public CurveEntity {
 public:
  explicit SplineEntity(std::size_t most_points) : most_points_(most_points) {}

  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  void finish() override;
  const char* problem() const override;
  const char* note() const override;
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  // Adds a value to a list unless it holds most already, which too_many_ then tells.
  template <typename T>
  T* add(std::vector<T>& list, T value, std::size_t most);
  bool fit_only() const { return curve_.points.empty() && !fit_points_.empty(); }

  const std::size_t most_points_;
  SeenGroups seen_;
  NurbsCurve curve_;
  std::vector<Vector3> fit_points_;
  bool too_many_ = false;
  // The point whose y and z the next groups 20/30 (or 21/31) give.
  Vector3* control_point_ = nullptr;
  Vector3* fit_point_ = nullptr;
};

}  // namespace polydump
