// DXF's object coordinate systems: a planar entity (an LWPOLYLINE, a 2D POLYLINE, an INSERT)
// stores its points in the plane of its extrusion direction, whose x and y axes the arbitrary
// axis rule chooses. The world geometry turns them into world coordinates.
#pragma once

#include "geometry/placement.h"

namespace polydump {

// The extrusion a DXF entity has when it gives none: its object coordinates are the world's.
inline constexpr Vector3 kDefaultExtrusion{0.0, 0.0, 1.0};

/// The map from the object coordinates of extrusion (any length) to world coordinates: x
/// along the rule's x axis, y along its y axis, z along the extrusion. An extrusion of no
/// length, or not finite, is taken as the default; the default gives the identity exactly.
Placement object_to_world(Vector3 extrusion);

}  // namespace polydump
