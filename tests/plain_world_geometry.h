// The arithmetic of the world geometry written a second time for the tests, apart from the
// program: DXF's arbitrary axis rule, the placement of a block by one cell of an INSERT, and
// the points inside an arc segment. plain_world_reader.h places the drawings' polylines with it.
//
// Each coordinate carries, beside its value, the sum of the magnitudes of the terms it was
// added from. The program may add the same terms in another order; the two values then differ
// by a few rounding errors of that size at most, so it sets the tolerance of a comparison.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plain_world {

struct Term {
  double value = 0.0;
  double size = 0.0;  // the sum of the magnitudes of the terms value was added from
};

/// A value as the drawing holds it.
inline Term stored(double value) { return {value, std::fabs(value)}; }
inline Term operator+(Term a, Term b) { return {a.value + b.value, a.size + b.size}; }
inline Term operator-(Term a, Term b) { return {a.value - b.value, a.size + b.size}; }
inline Term operator*(double k, Term a) { return {k * a.value, std::fabs(k) * a.size}; }
/// a times a cosine, a sine or a unit vector's component, which the program may compute a few
/// units of 1e-16 apart from this one, however small it is: it counts in full in the size.
inline Term turned(double k, Term a) { return {k * a.value, a.size}; }

struct Point {
  Term x, y, z;
};

inline Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

struct Vector {
  double x = 0.0, y = 0.0, z = 0.0;
};

inline Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vector unit(const Vector& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

/// The point t along a unit axis.
inline Point along(const Vector& axis, Term t) { return {turned(axis.x, t), turned(axis.y, t), turned(axis.z, t)}; }

// The axes of an object coordinate system in the coordinates around it.
struct Axes {
  Vector x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  bool identity = true;  // the extrusion is 0,0,1: the points need no arithmetic
};

/// DXF's arbitrary axis rule: the x axis is the world's y axis (when the extrusion lies within
/// 1/64 of the z axis in both x and y) or its z axis, crossed with the extrusion; y completes
/// the right-handed set. An extrusion of length 0 gives axes of not-a-number.
inline Axes object_axes(const Vector& extrusion) {
  const Vector n = unit(extrusion);
  if (n.x == 0 && n.y == 0 && n.z == 1) return {};
  constexpr double kNearZ = 1.0 / 64;
  const bool near_z = std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ;
  const Vector ax = unit(cross(near_z ? Vector{0, 1, 0} : Vector{0, 0, 1}, n));
  return {ax, unit(cross(n, ax)), n, false};
}

/// A point of an object coordinate system in the coordinates around it.
inline Point to_outer(const Axes& axes, const Point& p) {
  if (axes.identity) return p;
  return along(axes.x, p.x) + along(axes.y, p.y) + along(axes.z, p.z);
}

// One cell of an INSERT: how a point of the block goes to the coordinates the INSERT stands in.
struct Placement {
  Vector base;                    // the block's base point
  Vector scale{1, 1, 1};          // groups 41, 42, 43
  double column_offset = 0.0;     // the cell's column number times group 44
  double row_offset = 0.0;        // the cell's row number times group 45
  double degrees = 0.0;           // group 50
  Vector insertion;               // groups 10, 20, 30, in the INSERT's object coordinates
  Axes axes;                      // of the INSERT's extrusion
};

/// The insertion point plus the rotation of (the scaled point less the base, plus the cell's
/// offset), taken from the INSERT's object coordinates to those around it.
inline Point place(const Placement& at, const Point& p) {
  const Term x = at.scale.x * (p.x - stored(at.base.x)) + stored(at.column_offset);
  const Term y = at.scale.y * (p.y - stored(at.base.y)) + stored(at.row_offset);
  const Term z = at.scale.z * (p.z - stored(at.base.z));
  // Whole turns taken off first, exactly, so that a large angle keeps its fraction of a turn.
  const double radians = std::fmod(at.degrees, 360.0) * std::numbers::pi / 180;
  const double c = std::cos(radians), s = std::sin(radians);
  const Point rotated{turned(c, x) - turned(s, y) + stored(at.insertion.x),
                      turned(s, x) + turned(c, y) + stored(at.insertion.y), z + stored(at.insertion.z)};
  return to_outer(at.axes, rotated);
}

/// How many equal parts an arc of bulge is drawn in, with steps of at most step_degrees: its
/// angle is 4 atan |bulge|; an arc of exactly k steps (within 1e-9 of a step) is k parts.
inline double arc_parts(double bulge, double step_degrees) {
  const double degrees = 4 * std::atan(std::fabs(bulge)) * 180 / std::numbers::pi;
  return std::max(1.0, std::ceil(degrees / step_degrees - 1e-9));
}

/// The points inside the arc of bulge from `from` to `to` (object coordinates, z the
/// elevation), dividing it in parts equal angles: counterclockwise for a positive bulge. The
/// centre lies on the chord's perpendicular bisector, (1 - bulge^2) / (4 bulge) chords to the
/// left of the chord's direction.
inline std::vector<Point> arc_inside(const Point& from, const Point& to, double bulge, long parts) {
  const double f = (1 - bulge * bulge) / (4 * bulge);
  const Term cx = 0.5 * (from.x + to.x) - f * (to.y - from.y);
  const Term cy = 0.5 * (from.y + to.y) + f * (to.x - from.x);
  const double rx = from.x.value - cx.value, ry = from.y.value - cy.value;
  const double radius = std::hypot(rx, ry);
  const double start = std::atan2(ry, rx);
  const double sweep = (bulge > 0 ? 4 : -4) * std::atan(std::fabs(bulge));
  std::vector<Point> inside;
  for (long k = 1; k < parts; ++k) {
    const double angle = start + sweep * static_cast<double>(k) / static_cast<double>(parts);
    inside.push_back({cx + Term{radius * std::cos(angle), radius}, cy + Term{radius * std::sin(angle), radius},
                      from.z});
  }
  return inside;
}

}  // namespace plain_world
