/*
 * Checks and draws NURBS curves. nurbs_problem vets the counts, knot order and weights.
 * nurbs_points walks each knot span of the domain that has a length, using span_turn to choose the
 * number of steps and Evaluation to compute each point. Evaluation reuses one column of degree + 1
 * weighted points for every call. nurbs_points indexes spans, knots and weights within range only
 * for a curve that nurbs_problem passed.
 */
#include "geometry/nurbs_curve.h"

#include <cmath>

#include "geometry/angle_units.h"
#include "geometry/part_count.h"
#include "numbers/angle_functions.h"

namespace polydump {
namespace {

// A control point times its weight, and the weight: de Boor's rule works on these.
struct Weighted {
  double x, y, z, w;
};

Vector3 minus(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

class Evaluation {
 public:
  explicit Evaluation(const NurbsCurve& curve) : curve_(curve), column_(std::size_t(curve.degree) + 1) {}

  // The point at t, of the polynomial piece of span: knot[span] <= t <= knot[span + 1].
  Vector3 at(std::size_t span, double t) {
    const int p = curve_.degree;
    const std::vector<double>& u = curve_.knots;
    for (int j = 0; j <= p; ++j) {
      const std::size_t index = span - std::size_t(p) + std::size_t(j);
      const Vector3& point = curve_.points[index];
      const double w = curve_.weights.empty() ? 1.0 : curve_.weights[index];
      column_[std::size_t(j)] = {point.x * w, point.y * w, point.z * w, w};
    }
    for (int r = 1; r <= p; ++r) {
      for (int j = p; j >= r; --j) {
        const std::size_t i = span - std::size_t(p) + std::size_t(j);
        // The denominator is at least knot[span + 1] - knot[span], which callers keep above 0, so
        // there is no division by zero. For t in the span, alpha stays in [0, 1], and the weights,
        // all positive, stay positive.
        const double alpha = (t - u[i]) / (u[i + std::size_t(p) + 1 - std::size_t(r)] - u[i]);
        Weighted& d = column_[std::size_t(j)];
        const Weighted& before = column_[std::size_t(j) - 1];
        d = {(1.0 - alpha) * before.x + alpha * d.x, (1.0 - alpha) * before.y + alpha * d.y,
             (1.0 - alpha) * before.z + alpha * d.z, (1.0 - alpha) * before.w + alpha * d.w};
      }
    }
    const Weighted& d = column_[std::size_t(p)];
    return {d.x / d.w, d.y / d.w, d.z / d.w};
  }

 private:
  const NurbsCurve& curve_;
  std::vector<Weighted> column_;
};

// The angle the control polygon turns over the span's degree + 1 control points.
double span_turn(const NurbsCurve& curve, std::size_t span) {
  double turn = 0.0;
  Vector3 previous{};
  bool any = false;
  for (std::size_t i = span - std::size_t(curve.degree); i < span; ++i) {
    const Vector3 segment = minus(curve.points[i + 1], curve.points[i]);
    if (segment.x == 0.0 && segment.y == 0.0 && segment.z == 0.0) continue;
    // Over (0,0), (1,0), (1,1) at degree 2 the polygon turns 90 degrees, which a step of 10 cuts
    // into 9 parts; a straight polygon turns 0 and gets 1 part.
    if (any) turn += angle_between(previous, segment);
    previous = segment;
    any = true;
  }
  return turn;
}

}  // namespace

double angle_between(Vector3 a, Vector3 b) {
  const Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  // Taking atan2 of the cross product's length against the dot product keeps nearly parallel
  // segments precise; a zero vector gives 0.
  return arc_tangent2(std::hypot(cross.x, cross.y, cross.z), dot) * kDegreesPerRadian;
}

const char* nurbs_problem(const NurbsCurve& curve) {
  const std::size_t count = curve.points.size();
  if (curve.degree < 1) return "a degree below 1";
  // The degree is bounded before sizes are computed from it, and the knot count is checked before
  // knots[degree] and knots[count] are read; the negated tests below also fail NaN knots and
  // weights.
  if (curve.degree > NurbsCurve::kMaxDegree) return "a degree above 64";
  const std::size_t degree = std::size_t(curve.degree);
  if (count < degree + 1) return "fewer control points than its degree + 1";
  if (curve.knots.size() != count + degree + 1) return "not as many knots as its control points + degree + 1";
  if (!curve.weights.empty() && curve.weights.size() != count) return "not one weight a control point";
  for (std::size_t i = 1; i < curve.knots.size(); ++i) {
    if (!(curve.knots[i - 1] <= curve.knots[i])) return "knots that decrease";
  }
  for (const double weight : curve.weights) {
    if (!(weight > 0.0)) return "a weight of 0 or less";
  }
  if (curve.knots[degree] == curve.knots[count]) return "an empty domain";
  return nullptr;
}

void nurbs_points(const NurbsCurve& curve, double step_degrees, PointSink& sink) {
  Evaluation evaluation(curve);
  const std::vector<double>& u = curve.knots;
  const std::size_t degree = std::size_t(curve.degree), count = curve.points.size();
  bool first = true;
  Vector3 start{}, last{};
  for (std::size_t span = degree; span < count; ++span) {
    const double from = u[span], to = u[span + 1];
    // Spans between repeated knots have no length and are skipped; the first span with a length
    // writes the domain's start.
    if (!(from < to)) continue;
    if (first) {
      start = last = evaluation.at(span, from);
      sink.point(start);
      first = false;
    }
    const int parts = part_count(span_turn(curve, span), step_degrees);
    for (int k = 1; k <= parts; ++k) {
      // The last step uses the knot itself rather than the computed sum, so it lands exactly where
      // the next span starts, and that start is not written again.
      last = evaluation.at(span, k == parts ? to : from + (to - from) * k / parts);
      sink.point(last);
    }
  }
  if (curve.closed && !(last.x == start.x && last.y == start.y && last.z == start.z)) sink.point(start);
}

}  // namespace polydump
