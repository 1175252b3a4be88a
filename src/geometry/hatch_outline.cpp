/*
 * Turns a HATCH's boundary paths into point streams. polyline_outline writes each vertex with its
 * bulge arc and closes back to the first vertex. edge_outline sends each edge through draw_edge
 * into a JoinedEdges filter, which drops a repeated joint point and ends the outline on its first
 * point. draw_edge hands arcs and ellipses to circular_points and elliptic_points, and splines to
 * nurbs_points with z replaced by the elevation. JoinedEdges keeps state across edges, so
 * begin_edge must come before each edge and end after the last.
 */
#include "geometry/hatch_outline.h"

#include <algorithm>
#include <cmath>

#include "geometry/angle_units.h"
#include "geometry/arc_points.h"
#include "geometry/conic_points.h"
#include "numbers/angle_functions.h"

namespace polydump {
namespace {

// The tolerance grows with a but never falls below 1e-9: near(1000, 1000.0000005) holds, since the
// bound there is 1e-6.
bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a)); }

// The edges' points joined: an edge's first point left out where the last one written stands,
// and the outline ended on its first point's bytes.
class JoinedEdges : public PointSink {
 public:
  explicit JoinedEdges(PointSink& out) : out_(out) {}
  void begin_edge() { edge_start_ = true; }
  void point(const Vector3& point) override {
    // Only an edge's first point may be dropped, and only against the held last point, compared in
    // x and y but not z. A point is written only once the next one is known, so one point always
    // stays held.
    const bool joined = edge_start_ && any_ && near(point.x, last_.x) && near(point.y, last_.y);
    edge_start_ = false;
    if (joined) return;
    if (!any_) first_ = point;
    if (any_) out_.point(last_);
    last_ = point;
    any_ = true;
  }
  // The last point is held back until now: where it closes the outline it gives way to the first.
  void end() {
    if (!any_) return;
    // A last point within near() of the first is dropped so that the first's exact values close
    // the outline; otherwise both are written. A single point comes out once.
    const bool closes = near(last_.x, first_.x) && near(last_.y, first_.y);
    if (!closes) out_.point(last_);
    out_.point(first_);
  }

 private:
  PointSink& out_;
  bool any_ = false, edge_start_ = false;
  Vector3 first_, last_;
};

// An ellipse's parameter for the angle a of a point seen from its centre, in degrees.
double parameter_of(double degrees, double ratio) {
  const SineCosine at = sine_cosine(degrees * kRadiansPerDegree);
  // The ray at angle a meets x = cos t, y = ratio sin t where tan t = tan a / ratio. With ratio
  // 0.5 at 45 degrees this gives atan2(1.414, 0.707), about 63.4 degrees, in radians within [-pi,
  // pi].
  return arc_tangent2(at.sine / ratio, at.cosine);
}

void draw_edge(const HatchEdge& edge, double elevation, double step_degrees, PointSink& sink) {
  // A clockwise edge stores the angles of its mirror image, so start and turn are negated: start
  // 30 and end 90 run from -30 degrees through -60 to -90.
  const double direction = edge.counterclockwise ? 1.0 : -1.0;
  switch (edge.type) {
    case HatchEdge::Type::line:
      sink.point({edge.x, edge.y, elevation});
      sink.point({edge.x2, edge.y2, elevation});
      return;
    case HatchEdge::Type::arc: {
      const double span = counterclockwise_span(edge.start, edge.end, 360.0);
      if (span == 0.0 || edge.size == 0.0) return;
      circular_points({{edge.x, edge.y, elevation}, edge.size, direction * edge.start, direction * span}, step_degrees,
                      sink);
      return;
    }
    case HatchEdge::Type::ellipse: {
      const double angles = counterclockwise_span(edge.start, edge.end, 360.0);
      if (angles == 0.0) return;
      const double from = parameter_of(edge.start, edge.size);
      // A full span of angles becomes a whole turn of parameter directly; otherwise the gap
      // between the two parameters, which can be negative, is taken into [0, 2 pi).
      const double turn =
          angles == 360.0 ? kTurnRadians : counterclockwise_span(from, parameter_of(edge.end, edge.size), kTurnRadians);
      const Vector3 major{edge.x2, edge.y2, 0.0};
      // The minor axis is the major turned a quarter counterclockwise and scaled by the ratio; the
      // ratio is passed again so that the flatter curve gets a finer step.
      const Vector3 minor{-edge.size * edge.y2, edge.size * edge.x2, 0.0};
      elliptic_points({{edge.x, edge.y, elevation}, major, minor, direction * from, direction * turn}, edge.size,
                      step_degrees, sink);
      return;
    }
    case HatchEdge::Type::spline: {
      // The control points lie at z 0: the outline's points are moved to its elevation.
      class Raised : public PointSink {
       public:
        Raised(PointSink& out, double z) : out_(out), z_(z) {}
        void point(const Vector3& point) override { out_.point({point.x, point.y, z_}); }

       private:
        PointSink& out_;
        double z_;
      } raised(sink, elevation);
      nurbs_points(edge.spline, step_degrees, raised);
      return;
    }
  }
}

}  // namespace

const char* edge_problem(const HatchEdge& edge) {
  switch (edge.type) {
    case HatchEdge::Type::arc:
      // The negated tests also reject a NaN radius or ratio; a radius of 0 passes here and is
      // skipped when drawn.
      if (!(edge.size >= 0.0) || !std::isfinite(edge.size)) return "an arc edge of a radius negative or not finite";
      break;
    case HatchEdge::Type::ellipse:
      if (!(edge.size > 0.0 && edge.size <= 1.0)) return "an elliptic edge of an axis ratio outside (0, 1]";
      break;
    case HatchEdge::Type::spline:
      if (const char* problem = nurbs_problem(edge.spline)) return problem;
      break;
    case HatchEdge::Type::line:
      break;
  }
  if (!std::isfinite(edge.start) || !std::isfinite(edge.end)) return "an edge of an angle that is not finite";
  return nullptr;
}

void polyline_outline(const HatchVertex* vertices, std::size_t count, double elevation, double step_degrees,
                      PointSink& sink) {
  if (count == 0) return;
  const auto arc = [&](const HatchVertex& from, const HatchVertex& to) {
    Arc inside({from.x, from.y}, {to.x, to.y}, from.bulge, step_degrees);
    for (int part = 1; part < inside.parts(); ++part) {
      const Point2 point = inside.next();
      sink.point({point.x, point.y, elevation});
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    sink.point({vertices[i].x, vertices[i].y, elevation});
    if (i + 1 < count) arc(vertices[i], vertices[i + 1]);
  }
  const HatchVertex& first = vertices[0];
  const HatchVertex& last = vertices[count - 1];
  // A last vertex exactly on the first gets no closing arc or point, so a single vertex writes one
  // point; otherwise the last vertex's bulge draws the arc back to the first.
  if (last.x == first.x && last.y == first.y) return;
  arc(last, first);
  sink.point({first.x, first.y, elevation});
}

void edge_outline(const HatchEdge* edges, std::size_t count, double elevation, double step_degrees, PointSink& sink) {
  JoinedEdges joined(sink);
  for (std::size_t i = 0; i < count; ++i) {
    joined.begin_edge();
    draw_edge(edges[i], elevation, step_degrees, joined);
  }
  joined.end();
}

}  // namespace polydump
