/*
 * Turns circular arcs, whole circles and elliptic arcs into points handed to a PointSink. Each run
 * is cut into the parts that part_count gives, and each point is computed from its own angle,
 * never turned from the point before. A run writes parts + 1 points, and a whole turn ends on its
 * first point. counterclockwise_span and minor_axis give the turn and the second axis that these
 * runs take.
 */
#include "geometry/conic_points.h"

#include <algorithm>
#include <cmath>

#include "geometry/angle_units.h"
#include "geometry/part_count.h"
#include "numbers/angle_functions.h"

namespace polydump {
namespace {

// The parameter of part k of n along a run from start: each from its own product, so that the
// last is start + turn up to one rounding.
double along(double start, double turn, int k, int parts) { return start + turn * k / parts; }

// Writes the run's points, the angle of part k given by point_at; a whole turn repeats the
// first point's bytes at its end.
template <typename PointAt>
void run_points(int parts, bool whole, PointSink& sink, PointAt point_at) {
  const Vector3 first = point_at(0);
  sink.point(first);
  for (int k = 1; k < parts; ++k) sink.point(point_at(k));
  // Repeating first, rather than computing point_at(parts), makes a closed run end on the very
  // bytes it began with, which rounding near a full turn may not give.
  sink.point(whole ? first : point_at(parts));
}

}  // namespace

double counterclockwise_span(double start, double end, double full) {
  // Equal angles give 0. For start 350, end 10, full 360: fmod gives -340, raised to 20. For start
  // 10, end 370, fmod gives 0, taken as the full turn.
  if (start == end) return 0.0;
  double span = std::fmod(end - start, full);
  if (span < 0.0) span += full;
  return span == 0.0 ? full : span;
}

void circular_points(const CircularRun& run, double step_degrees, PointSink& sink) {
  const int parts = part_count(std::abs(run.turn_degrees), step_degrees);
  run_points(parts, std::abs(run.turn_degrees) >= 360.0, sink, [&](int k) {
    const SineCosine at = sine_cosine(along(run.start_degrees, run.turn_degrees, k, parts) * kRadiansPerDegree);
    return Vector3{run.center.x + run.radius * at.cosine, run.center.y + run.radius * at.sine, run.center.z};
  });
}

void circle_points(Vector3 center, double radius, double step_degrees, PointSink& sink) {
  // At least three parts, so a step near 360 still draws a closed triangle.
  const int parts = std::max(3, part_count(360.0, step_degrees));
  run_points(parts, true, sink, [&](int k) {
    const SineCosine at = sine_cosine(along(0.0, 360.0, k, parts) * kRadiansPerDegree);
    return Vector3{center.x + radius * at.cosine, center.y + radius * at.sine, center.z};
  });
}

void elliptic_points(const EllipticRun& run, double axis_ratio, double step_degrees, PointSink& sink) {
  // The turn is in radians, so it is converted to degrees for part_count. A ratio of 0.5 halves
  // the step, for example 10 to 5 degrees, giving a flat ellipse more parts.
  const double shorter = std::min(axis_ratio, 1.0 / axis_ratio);
  const int parts = part_count(std::abs(run.turn) * kDegreesPerRadian, step_degrees * shorter);
  run_points(parts, std::abs(run.turn) >= kTurnRadians, sink, [&](int k) {
    const SineCosine at = sine_cosine(along(run.start, run.turn, k, parts));
    return Vector3{run.center.x + at.cosine * run.major.x + at.sine * run.minor.x,
                   run.center.y + at.cosine * run.major.y + at.sine * run.minor.y,
                   run.center.z + at.cosine * run.major.z + at.sine * run.minor.z};
  });
}

Vector3 minor_axis(Vector3 major, Vector3 extrusion, double ratio) {
  const double length = std::hypot(extrusion.x, extrusion.y, extrusion.z);
  // A zero or non-finite extrusion falls back to the z axis. The result is ratio times the unit
  // normal crossed with major: major (2,0,0) with ratio 0.5 gives (0,1,0).
  const Vector3 z = length > 0.0 && std::isfinite(length)
                        ? Vector3{extrusion.x / length, extrusion.y / length, extrusion.z / length}
                        : Vector3{0.0, 0.0, 1.0};
  return {ratio * (z.y * major.z - z.z * major.y), ratio * (z.z * major.x - z.x * major.z),
          ratio * (z.x * major.y - z.y * major.x)};
}

}  // namespace polydump
