/*
 * Gathers a SPLINE's groups into a NURBS curve and a list of fit points, then checks and draws it.
 * start() clears all per entity, take() stores each group, finish() pads the weights, and
 * problem(), note() and draw() then choose between the curve and the fit points.
 */
#include "readers/entities/spline_entity.h"

namespace polydump {

void SplineEntity::start() {
  seen_.clear();
  curve_.degree = 0;
  curve_.closed = false;
  curve_.knots.clear();
  curve_.points.clear();
  curve_.weights.clear();
  fit_points_.clear();
  too_many_ = false;
  control_point_ = fit_point_ = nullptr;
}

template <typename T>
T* SplineEntity::add(std::vector<T>& list, T value, std::size_t most) {
  // A full list drops the value and returns null, so that point's later coordinate groups are
  // skipped and problem() reports the spline.
  if (list.size() == most) {
    too_many_ = true;
    return nullptr;
  }
  list.push_back(value);
  return &list.back();
}

bool SplineEntity::take(const Group& group, GroupValues& values) {
  double value = 0.0;
  switch (group.code) {
    case 70: {
      int flags = 0;
      // Marked seen before parsing: only the first group 70 is read, even when its value is no
      // integer.
      if (!seen_.first(70)) return true;
      if (!values.integer(group, flags)) return false;
      curve_.closed = (flags & kClosedFlag) != 0;
      return true;
    }
    case 71:
      return !seen_.first(71) || values.integer(group, curve_.degree);
    case 40:
      if (!values.number(group, value)) return false;
      // Knots are as many as control points plus the degree plus one.
      add(curve_.knots, value, most_points_ + NurbsCurve::kMaxDegree + 1);
      return true;
    case 41:
      if (!values.number(group, value)) return false;
      add(curve_.weights, value, most_points_);
      return true;
    case 10:
      if (!values.number(group, value)) return false;
      control_point_ = add(curve_.points, Vector3{value, 0.0, 0.0}, most_points_);
      return true;
    case 20:
    case 30:
      // A 20 or 30 before any 10, or after a dropped one, is skipped.
      if (control_point_ == nullptr) return true;
      return values.number(group, group.code == 20 ? control_point_->y : control_point_->z);
    case 11:
      if (!values.number(group, value)) return false;
      fit_point_ = add(fit_points_, Vector3{value, 0.0, 0.0}, most_points_);
      return true;
    case 21:
    case 31:
      if (fit_point_ == nullptr) return true;
      return values.number(group, group.code == 21 ? fit_point_->y : fit_point_->z);
    default:
      return true;
  }
}

// With 5 control points and 3 weights, two weights of 1 are added; no weights at all, or at least
// as many as points, stay as they are.
void SplineEntity::finish() {
  // The control points that come after the last weight weigh 1.
  if (!curve_.weights.empty() && curve_.weights.size() < curve_.points.size())
    curve_.weights.resize(curve_.points.size(), 1.0);
}

const char* SplineEntity::problem() const {
  if (too_many_) return "more control points, fit points or knots than a spline may have (1048576)";
  // A fit-only spline skips the NURBS checks.
  return fit_only() ? nullptr : nurbs_problem(curve_);
}

const char* SplineEntity::note() const {
  return fit_only() ? "fit points and no control points: drawn through its fit points in straight segments"
                    : nullptr;
}

void SplineEntity::draw(std::size_t, double step_degrees, PointSink& sink) const {
  if (fit_only()) {
    for (const Vector3& point : fit_points_) sink.point(point);
    return;
  }
  nurbs_points(curve_, step_degrees, sink);
}

}  // namespace polydump
