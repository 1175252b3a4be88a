// The outlines of a HATCH's boundary paths, in the hatch's object coordinates at its elevation:
// a polyline path drawn as a closed LWPOLYLINE, bulges included; an edge path joined edge after
// edge in stored order, never reordered, each edge drawn by the rule of its curve. Where an edge
// starts where the one before ended (within 1e-9 x max(1, |value|) in x and in y), that point is
// written once; an outline ends on its first point. The HATCH decoder keeps the paths and
// draws them with it.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/nurbs_curve.h"
#include "geometry/placement.h"
#include "geometry/point_sink.h"

namespace polydump {

struct HatchVertex {
  double x = 0.0, y = 0.0;
  double bulge = 0.0;  // the arc to the next vertex
};

struct HatchEdge {
  enum class Type { line, arc, ellipse, spline };
  Type type = Type::line;
  double x = 0.0, y = 0.0;    // a line's start, an arc's or ellipse's centre
  double x2 = 0.0, y2 = 0.0;  // a line's end, the end of an ellipse's major axis from its centre
  double size = 0.0;          // an arc's radius, an ellipse's ratio of minor to major axis
  double start = 0.0, end = 0.0;  // in degrees; an ellipse's are angles, not parameters
  bool counterclockwise = true;   // flag 73: 0 runs clockwise, its angles those of the mirror image
  NurbsCurve spline;              // a spline edge's, its points at z 0
};

/// Why the edge cannot be drawn, as a warning says it; null when it can.
const char* edge_problem(const HatchEdge& edge);

/// The closed outline of a polyline path through vertices, at z elevation.
void polyline_outline(const HatchVertex* vertices, std::size_t count, double elevation, double step_degrees,
                      PointSink& sink);
/// The outline of an edge path, every edge accepted by edge_problem(), at z elevation.
void edge_outline(const HatchEdge* edges, std::size_t count, double elevation, double step_degrees, PointSink& sink);

}  // namespace polydump
