#include "geometry/object_coordinates.h"

#include <cmath>

namespace polydump {
namespace {

Vector3 cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The vector scaled to length 1; hypot keeps the length of very short or long ones finite.
Vector3 unit(Vector3 v) {
  const double length = std::hypot(v.x, v.y, v.z);
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

Placement object_to_world(Vector3 extrusion) {
  // Nearly every entity has the usual extrusion, whose object coordinates are the world's.
  if (extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z == 1.0) return {};
  const double length = std::hypot(extrusion.x, extrusion.y, extrusion.z);
  const Vector3 z = length > 0.0 && std::isfinite(length) ? unit(extrusion) : kDefaultExtrusion;
  // The rule: an extrusion within 1/64 of the world's z axis takes its x axis from the world's
  // y axis, any other from the world's z axis.
  constexpr double kNearZ = 1.0 / 64.0;
  const bool near_z = std::abs(z.x) < kNearZ && std::abs(z.y) < kNearZ;
  const Vector3 from = near_z ? Vector3{0.0, 1.0, 0.0} : Vector3{0.0, 0.0, 1.0};
  const Vector3 x = unit(cross(from, z));
  const Vector3 y = unit(cross(z, x));
  // The axes are the map's columns.
  return Placement({{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}, {});
}

}  // namespace polydump
