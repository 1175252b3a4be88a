// An arc segment of a polyline, as a vertex's bulge makes it, cut into equal angular parts:
// the world geometry writes the points between the parts, then the segment's end vertex as
// stored.
//
// The bulge is the tangent of a quarter of the arc's included angle; a positive bulge turns
// counterclockwise from the start to the end, a negative one clockwise. The arc has the parts
// that part_count gives its angle.
#pragma once

namespace polydump {

struct Point2 {
  double x = 0.0, y = 0.0;
};

class Arc {
 public:
  /// The arc from start to end that bulge makes, in parts of at most step_degrees (over 0).
  /// A bulge of 0, a chord of no length, or a bulge or a point that is not finite give one
  /// part: the straight segment.
  Arc(Point2 start, Point2 end, double bulge, double step_degrees);

  int parts() const { return parts_; }
  /// The point one part further along the arc, from the start on: parts() - 1 calls give
  /// the points inside it.
  Point2 next();

 private:
  // Each point is the one before turned by one part, which needs no sine or cosine of its
  // own; every kExactEvery parts the turn is taken from the start again, so that the
  // rounding of one turn after another never adds up to more than a few units of the last
  // place.
  static constexpr int kExactEvery = 64;

  int parts_ = 1;
  int done_ = 0;  // the parts that next() has gone
  Point2 center_;
  Point2 start_, at_;                 // the start and the point reached, seen from the center
  double part_radians_ = 0.0;         // signed: negative for a clockwise arc
  double part_cosine_ = 1.0, part_sine_ = 0.0;
};

}  // namespace polydump
