// One point list drawn into the output through a placement: a polyline's vertices placed, its
// arcs cut into parts between them and, when it is closed, the segment back to its first
// vertex; or the points of a curve. The world geometry draws every point list of model space
// and of a placed block with it.
#pragma once

#include "geometry/placement.h"
#include "readers/entities/curve_entity.h"
#include "readers/entities/polyline_shape.h"
#include "records/polyline_output.h"

namespace polydump {

class PolylineDrawing {
 public:
  PolylineDrawing(PolylineOutput& output, double arc_step_degrees) : output_(output), step_(arc_step_degrees) {}

  /// Draws the vertices that follow through map, until end(); the output has begun the
  /// polyline and wants its vertices. A 3D polyline's bulges make no arcs.
  void begin(const Placement& map, bool three_d);
  void vertex(const StoredVertex& vertex);
  /// For a closed polyline the closing segment, unless the last vertex is stored at the first
  /// one's x and y.
  void end(bool closed);
  /// Draws each point list of curve, begun on layer as kind where the output wants it, through
  /// map after the curve's own frame.
  void curve(std::string_view layer, PathKind kind, const CurveEntity& curve, const Placement& map);
  /// The largest angle of a part of an arc, in degrees.
  double step() const { return step_; }
  /// The map the vertices go through.
  const Placement& map() const { return map_; }

 private:
  // The points inside the arc from previous_ to to.
  void arc_to(const StoredVertex& to);
  void put(double x, double y, double z) {
    if (keeps_xy_) {
      output_.vertex(x, y);
    } else {
      put_placed(x, y, z);
    }
  }
  void put_placed(double x, double y, double z);

  PolylineOutput& output_;
  double step_;
  Placement map_;
  bool keeps_xy_ = true;  // the stored values are written untouched
  bool arcs_ = true;      // bulges make arcs: not in a 3D polyline
  bool any_ = false;      // a vertex has come
  StoredVertex first_, previous_;
};

// Every vertex of the world geometry passes here: defined where its callers can take it in.
inline void PolylineDrawing::vertex(const StoredVertex& vertex) {
  if (!any_) {
    first_ = vertex;
    any_ = true;
  } else if (arcs_ && previous_.bulge != 0.0) {
    arc_to(vertex);
  }
  put(vertex.x, vertex.y, vertex.z);
  previous_ = vertex;
}

}  // namespace polydump
