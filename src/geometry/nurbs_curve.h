// A SPLINE as its stored values define it: a NURBS curve of a degree, knots, control points and
// weights, checked and cut into points. The entity reader fills one a spline and draws it
// through a sink; the hatch outlines draw their spline edges with it.
//
// The curve is evaluated exactly by de Boor's rule on the weighted control points over its
// domain, knot[degree] to knot[control points]. Each span between two distinct knots of the
// domain is cut into m = part_count(turn, step) equal parameter steps, where turn is the sum of
// the angles between successive segments of the degree + 1 control points that shape it
// (segments of length 0 left out); the curve is written at the domain's start, then at the end
// of every step.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/placement.h"
#include "geometry/point_sink.h"

namespace polydump {

// Its readers bound how many values they hold.
struct NurbsCurve {
  // Drawings use degrees 1 to 3 (5 at most); each point costs degree squared steps, so a
  // degree beyond this one could keep a conversion busy for hours.
  static constexpr int kMaxDegree = 64;

  int degree = 0;
  std::vector<double> knots;
  std::vector<Vector3> points;
  std::vector<double> weights;  // one a control point, or none when every weight is 1
  bool closed = false;          // ends with its first point again, unless it is there already
};

/// Why the curve's values cannot describe it, as a warning says it; null when they can.
const char* nurbs_problem(const NurbsCurve& curve);

/// Writes the points of a curve that nurbs_problem() accepts.
void nurbs_points(const NurbsCurve& curve, double step_degrees, PointSink& sink);

/// The angle between two directions in degrees, in [0, 180].
double angle_between(Vector3 a, Vector3 b);

}  // namespace polydump
