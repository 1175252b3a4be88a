/*
 * Turns stored vertices and curve points into output vertices: begin() sets the placement and
 * whether bulges make arcs, vertex() and arc_to() put the points, and end() closes. curve() runs
 * begin, draw and end once per path, its points passing through DrawnPoints as bulge-free
 * vertices.
 */
#include "readers/entities/polyline_drawing.h"

#include "geometry/arc_points.h"

namespace polydump {
namespace {

// A curve's points, drawn as the vertices of a 3D polyline.
class DrawnPoints : public PointSink {
 public:
  explicit DrawnPoints(PolylineDrawing& drawing) : drawing_(drawing) {}
  void point(const Vector3& point) override { drawing_.vertex({point.x, point.y, point.z, 0.0}); }

 private:
  PolylineDrawing& drawing_;
};

}  // namespace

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
  // part runs from 1 to below parts(), so only interior points come here; vertex() puts the end
  // vertex itself.
  for (int part = 1; part < arc.parts(); ++part) {
    const Point2 point = arc.next();
    put(point.x, point.y, to.z);
  }
}

void PolylineDrawing::curve(std::string_view layer, PathKind kind, const CurveEntity& curve, const Placement& map) {
  DrawnPoints points(*this);
  for (std::size_t path = 0; path < curve.paths(); ++path) {
    // A refused path stops the whole curve, not only that path.
    if (!output_.begin_polyline(layer, kind)) return;
    begin(map.after(curve.frame()), true);
    curve.draw(path, step_, points);
    end(false);
  }
}

void PolylineDrawing::end(bool closed) {
  if (closed && any_ && !(previous_.x == first_.x && previous_.y == first_.y)) vertex(first_);
  any_ = false;
}

}  // namespace polydump
