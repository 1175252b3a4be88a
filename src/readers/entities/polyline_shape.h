// A polyline as the drawing stores it, for the world geometry: what its POLYLINE or
// LWPOLYLINE entity says of its form and plane, and its vertices. The entity reader fills
// them, the block store keeps them, the polyline drawing draws them.
#pragma once

#include "geometry/object_coordinates.h"
#include "geometry/placement.h"

namespace polydump {

struct PolylineShape {
  bool closed = false;   // flag 1 of group 70: a segment back to the first vertex
  bool three_d = false;  // flag 8 of a POLYLINE: points in world (or block) coordinates, no arcs
  Vector3 extrusion = kDefaultExtrusion;  // groups 210, 220, 230
  double elevation = 0.0;  // the plane's height: an LWPOLYLINE's group 38, a POLYLINE's 30
};

struct StoredVertex {
  double x = 0.0, y = 0.0;
  double z = 0.0;      // a 3D polyline's vertex only; a planar one lies at its elevation
  double bulge = 0.0;  // the arc to the next vertex (group 42); 0 for a straight segment
};

/// The map from a polyline's stored points to the coordinates of its block, or of the world
/// in model space.
inline Placement shape_placement(const PolylineShape& shape) {
  if (shape.three_d) return {};
  return object_to_world(shape.extrusion).after(Placement::translation({0.0, 0.0, shape.elevation}));
}

}  // namespace polydump
