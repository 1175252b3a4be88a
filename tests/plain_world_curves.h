// The curves of the world geometry written a second time for the tests, apart from the
// program: ARCs, CIRCLEs and ELLIPSEs with the C library's sine and cosine, SPLINEs through
// their rational basis functions (Cox and de Boor's recursion) rather than de Boor's rule.
// plain_world_reader.h draws the drawings' LINEs, ARCs, CIRCLEs, ELLIPSEs and SPLINEs with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "plain_world_geometry.h"

namespace plain_world {

/// max(1, ceil(degrees / step - 1e-9)), at most 2^20.
inline long curve_parts(double degrees, double step_degrees) {
  const double parts = std::ceil(degrees / step_degrees - 1e-9);
  if (!(parts >= 1)) return 1;
  return parts > double(1 << 20) ? long(1 << 20) : long(parts);
}

/// (end - start) in [0, full), 0 counting as full; 0 when both are the same.
inline double wrapped_span(double start, double end, double full) {
  if (start == end) return 0;
  double span = std::fmod(end - start, full);
  if (span < 0) span += full;
  return span == 0 ? full : span;
}

/// The points of a circle's arc about (cx, cy) at height cz from start_degrees, turning by
/// turn_degrees (negative clockwise) in parts of at most step: each at its own angle, a whole
/// turn closed on its first point.
inline std::vector<Point> circle_run(double cx, double cy, double cz, double r, double start_degrees,
                                     double turn_degrees, long parts) {
  std::vector<Point> points;
  for (long k = 0; k <= parts; ++k) {
    if (k == parts && std::fabs(turn_degrees) >= 360) {
      points.push_back(points.front());
      break;
    }
    const double radians = (start_degrees + turn_degrees * double(k) / double(parts)) * (std::numbers::pi / 180);
    points.push_back({stored(cx) + turned(std::cos(radians), stored(r)),
                      stored(cy) + turned(std::sin(radians), stored(r)), stored(cz)});
  }
  return points;
}

/// The points of an ellipse's arc: centre + cos t major + sin t minor, t from start by turn
/// radians in parts equal steps, a whole turn closed on its first point.
inline std::vector<Point> ellipse_run(const Vector& centre, const Vector& major, const Vector& minor, double start,
                                      double turn, long parts) {
  std::vector<Point> points;
  const double size = std::fabs(major.x) + std::fabs(major.y) + std::fabs(major.z);
  for (long k = 0; k <= parts; ++k) {
    if (k == parts && std::fabs(turn) >= 2 * std::numbers::pi) {
      points.push_back(points.front());
      break;
    }
    const double t = start + turn * double(k) / double(parts);
    const double c = std::cos(t), s = std::sin(t);
    points.push_back({stored(centre.x) + turned(c, Term{major.x, size}) + turned(s, Term{minor.x, size}),
                      stored(centre.y) + turned(c, Term{major.y, size}) + turned(s, Term{minor.y, size}),
                      stored(centre.z) + turned(c, Term{major.z, size}) + turned(s, Term{minor.z, size})});
  }
  return points;
}

struct Nurbs {
  int degree = 0;
  std::vector<double> knots;
  std::vector<Vector> points;
  std::vector<double> weights;  // one a point
  bool closed = false;
};

/// Whether the stored values describe a curve: knots = points + degree + 1, not decreasing,
/// weights over 0, a degree from 1 to 64 with enough points, a domain that is not empty.
inline bool describes_curve(const Nurbs& c) {
  const std::size_t n = c.points.size();
  if (c.degree < 1 || c.degree > 64 || n < std::size_t(c.degree) + 1 || n > (std::size_t(1) << 20)) return false;
  if (c.knots.size() != n + std::size_t(c.degree) + 1 || c.weights.size() != n) return false;
  for (std::size_t i = 1; i < c.knots.size(); ++i)
    if (!(c.knots[i - 1] <= c.knots[i])) return false;
  for (double w : c.weights)
    if (!(w > 0)) return false;
  return c.knots[std::size_t(c.degree)] != c.knots[n];
}

/// The basis function N(i, p) at t on the polynomial piece of the span [knot[span], knot[span+1]].
inline double basis(const std::vector<double>& u, std::size_t i, int p, double t, std::size_t span) {
  if (p == 0) return i == span ? 1.0 : 0.0;
  double value = 0;
  const double left = u[i + std::size_t(p)] - u[i];
  if (left > 0) value += (t - u[i]) / left * basis(u, i, p - 1, t, span);
  const double right = u[i + std::size_t(p) + 1] - u[i + 1];
  if (right > 0) value += (u[i + std::size_t(p) + 1] - t) / right * basis(u, i + 1, p - 1, t, span);
  return value;
}

inline Point nurbs_at(const Nurbs& c, std::size_t span, double t) {
  double x = 0, y = 0, z = 0, w = 0, size = 0;
  for (std::size_t i = span - std::size_t(c.degree); i <= span; ++i) {
    const double b = basis(c.knots, i, c.degree, t, span) * c.weights[i];
    x += b * c.points[i].x;
    y += b * c.points[i].y;
    z += b * c.points[i].z;
    w += b;
    size += std::fabs(c.points[i].x) + std::fabs(c.points[i].y) + std::fabs(c.points[i].z);
  }
  return {Term{x / w, size}, Term{y / w, size}, Term{z / w, size}};
}

/// The curve's points: its domain's start, then the end of each equal step of each span, a
/// span's steps from the angles its control polygon turns.
inline std::vector<Point> nurbs_run(const Nurbs& c, double step_degrees) {
  std::vector<Point> points;
  const std::size_t p = std::size_t(c.degree);
  for (std::size_t span = p; span < c.points.size(); ++span) {
    const double from = c.knots[span], to = c.knots[span + 1];
    if (!(from < to)) continue;
    if (points.empty()) points.push_back(nurbs_at(c, span, from));
    double turn = 0;
    std::optional<Vector> previous;
    for (std::size_t i = span - p; i < span; ++i) {
      const Vector d{c.points[i + 1].x - c.points[i].x, c.points[i + 1].y - c.points[i].y,
                     c.points[i + 1].z - c.points[i].z};
      if (d.x == 0 && d.y == 0 && d.z == 0) continue;
      if (previous) {
        const Vector n = cross(*previous, d);
        const double dot = previous->x * d.x + previous->y * d.y + previous->z * d.z;
        turn += std::atan2(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), dot) * 180 / std::numbers::pi;
      }
      previous = d;
    }
    const long parts = curve_parts(turn, step_degrees);
    for (long k = 1; k <= parts; ++k)
      points.push_back(nurbs_at(c, span, k == parts ? to : from + (to - from) * double(k) / double(parts)));
  }
  if (c.closed && !points.empty()) {
    const Point& a = points.front();
    const Point& b = points.back();
    if (!(a.x.value == b.x.value && a.y.value == b.y.value && a.z.value == b.z.value)) points.push_back(a);
  }
  return points;
}

}  // namespace plain_world
