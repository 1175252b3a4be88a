/*
 * Builds and combines the affine maps of Placement. The named constructors fill the rows and
 * offset, apply sends a point through them, and after composes two maps so that a chain of
 * placements acts as one. The xy tests compare exactly, so they report only maps equal to the last
 * bit.
 */
#include "geometry/placement.h"

#include <cmath>

#include "geometry/angle_units.h"
#include "numbers/angle_functions.h"

namespace polydump {
namespace {

double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

Placement Placement::translation(Vector3 offset) {
  Placement map;
  map.offset_ = offset;
  return map;
}

Placement Placement::scaling(Vector3 factors) {
  return Placement({{factors.x, 0.0, 0.0}, {0.0, factors.y, 0.0}, {0.0, 0.0, factors.z}}, {});
}

Placement Placement::rotation_about_z(double degrees) {
  // The turn is taken into [0, 360) so that quarter turns get exact sines: -90 becomes 270, whose
  // rows send (1, 0) to (0, -1).
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0.0) turn += 360.0;
  double cosine = 0.0, sine = 0.0;
  if (turn == 0.0) {
    cosine = 1.0;
  } else if (turn == 90.0) {
    sine = 1.0;
  } else if (turn == 180.0) {
    cosine = -1.0;
  } else if (turn == 270.0) {
    sine = -1.0;
  } else {
    const SineCosine turned = sine_cosine(turn * kRadiansPerDegree);
    cosine = turned.cosine;
    sine = turned.sine;
  }
  return Placement({{cosine, -sine, 0.0}, {sine, cosine, 0.0}, {0.0, 0.0, 1.0}}, {});
}

Vector3 Placement::apply(Vector3 point) const {
  return {dot(rows_[0], point) + offset_.x, dot(rows_[1], point) + offset_.y, dot(rows_[2], point) + offset_.z};
}

Placement Placement::after(const Placement& inner) const {
  const Vector3 columns[3] = {{inner.rows_[0].x, inner.rows_[1].x, inner.rows_[2].x},
                              {inner.rows_[0].y, inner.rows_[1].y, inner.rows_[2].y},
                              {inner.rows_[0].z, inner.rows_[1].z, inner.rows_[2].z}};
  Placement map;
  for (int i = 0; i < 3; ++i) {
    map.rows_[i] = {dot(rows_[i], columns[0]), dot(rows_[i], columns[1]), dot(rows_[i], columns[2])};
  }
  // The product's offset is this map's image of inner's offset: this map's rows times inner's
  // offset, plus this map's own offset.
  map.offset_ = apply(inner.offset_);
  return map;
}

bool Placement::keeps_xy() const {
  // The z row is not looked at, so any map that changes only z passes.
  return same(rows_[0], {1.0, 0.0, 0.0}) && same(rows_[1], {0.0, 1.0, 0.0}) && offset_.x == 0.0 && offset_.y == 0.0;
}

bool Placement::same_xy(const Placement& other) const {
  return same(rows_[0], other.rows_[0]) && same(rows_[1], other.rows_[1]) && offset_.x == other.offset_.x &&
         offset_.y == other.offset_.y;
}

}  // namespace polydump
