// The points of circular and elliptic curves: ARC and CIRCLE entities in their object
// coordinates, ELLIPSE entities in the world's, and the arc edges of hatch outlines. Each is
// cut into the equal parts that part_count gives it, in angle for a circle and in parameter
// for an ellipse, and every point is worked out from its own angle with the program's sine
// and cosine, so that rounding does not add up along the curve.
#pragma once

#include "geometry/placement.h"
#include "geometry/point_sink.h"

namespace polydump {

/// The span from start to end, counterclockwise, in a turn of full: (end - start) taken into
/// [0, full), a span of 0 counting as full; 0 when start and end are the same number, which
/// draws nothing.
double counterclockwise_span(double start, double end, double full);

/// A circular arc in a plane of constant z, its angles in degrees: from start, a signed turn
/// (negative clockwise). A turn of a whole circle or more ends on its first point again.
struct CircularRun {
  Vector3 center;
  double radius = 0.0;
  double start_degrees = 0.0;
  double turn_degrees = 0.0;
};

/// An elliptic arc: the point at parameter t is center + cos t major + sin t minor, from start,
/// a signed turn of parameter in radians (negative clockwise). A whole turn ends on its first
/// point again.
struct EllipticRun {
  Vector3 center, major, minor;
  double start = 0.0;
  double turn = 0.0;
};

/// The n + 1 points of the run in n = part_count(|turn|, step_degrees) parts.
void circular_points(const CircularRun& run, double step_degrees, PointSink& sink);
/// The n + 1 points of a full circle from angle 0, n = max(3, part_count(360, step_degrees)).
void circle_points(Vector3 center, double radius, double step_degrees, PointSink& sink);
/// The n + 1 points of the run, n = part_count(|turn| in degrees, step_degrees x q) where q is
/// the shorter axis over the longer: no part turns the curve by more than the step.
void elliptic_points(const EllipticRun& run, double axis_ratio, double step_degrees, PointSink& sink);

/// The minor axis of an ELLIPSE: ratio x (unit extrusion x major). An extrusion of no length
/// or not finite is taken as the world's z axis.
Vector3 minor_axis(Vector3 major, Vector3 extrusion, double ratio);

}  // namespace polydump
