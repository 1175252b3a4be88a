#include "readers/entities/polyline_drawing.h"

#include "geometry/arc_points.h"

namespace polydump {

void PolylineDrawing::begin(const Placement& map, bool three_d) {
  map_ = map;
  keeps_xy_ = map.keeps_xy();
  arcs_ = !three_d;
  any_ = false;
}

void PolylineDrawing::put_placed(double x, double y, double z) {
  const Vector3 placed = map_.apply({x, y, z});
  output_.vertex(placed.x, placed.y);
}

void PolylineDrawing::arc_to(const StoredVertex& to) {
  Arc arc({previous_.x, previous_.y}, {to.x, to.y}, previous_.bulge, step_);
  for (int part = 1; part < arc.parts(); ++part) {
    const Point2 point = arc.next();
    put(point.x, point.y, to.z);
  }
}

void PolylineDrawing::end(bool closed) {
  if (closed && any_ && !(previous_.x == first_.x && previous_.y == first_.y)) vertex(first_);
  any_ = false;
}

}  // namespace polydump
