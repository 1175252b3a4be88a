// Where a point of a drawing goes: an affine map of 3D points, world = linear * p + offset, as
// object coordinates and block placements make it. The world geometry composes one for every
// polyline it draws, through each block placement above it.
#pragma once

namespace polydump {

struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

class Placement {
 public:
  /// The map that leaves every point where it is.
  Placement() = default;
  /// The map of the given rows: point p goes to (rows[i] . p + offset[i]) for each axis i.
  Placement(const Vector3 (&rows)[3], Vector3 offset) : rows_{rows[0], rows[1], rows[2]}, offset_(offset) {}

  static Placement translation(Vector3 offset);
  static Placement scaling(Vector3 factors);
  /// A turn about the z axis, counterclockwise seen from above; multiples of 90 degrees are
  /// exact, so that a block turned a quarter lands on the same doubles as one drawn that way.
  static Placement rotation_about_z(double degrees);

  Vector3 apply(Vector3 point) const;
  /// This map after inner: a point goes through inner first.
  Placement after(const Placement& inner) const;
  /// Whether x and y come out as they went in, whatever z: a polyline of model space with the
  /// usual extrusion, whose stored values are then written untouched.
  bool keeps_xy() const;
  /// Whether both maps send every point to the same x and y.
  bool same_xy(const Placement& other) const;

 private:
  Vector3 rows_[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  Vector3 offset_;
};

}  // namespace polydump
