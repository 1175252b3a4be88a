/*
 * Decodes a HATCH in three parts: the head until group 91, then the boundary paths, then
 * everything after them, which is passed over. Each path is a first-and-count slice of one flat
 * vector, vertices_ for polyline paths and edges_ for edge paths, so draw only needs an index.
 * Every vertex, edge and spline value stored passes hold(), which caps their total. Past the cap,
 * values are still checked but dropped, and problem() reports the hatch. finish pads spline
 * weights before problem and draw run.
 */
#include "readers/entities/hatch_entity.h"

namespace polydump {
namespace {

// Bit 2 of a path's group 92 flags marks a polyline path; a path without it is made of edges.
constexpr int kPolylinePath = 2;
// Groups that come only after the boundary paths: the hatch style, the pattern type, and the
// count of the seed points, whose 10/20 are not the paths'.
bool after_paths(int code) { return code == 75 || code == 76 || code == 98; }

}  // namespace

// Every field is reset, so one decoder serves each HATCH in turn.
void HatchEntity::start() {
  part_ = Part::head;
  seen_.clear();
  elevation_ = 0.0;
  extrusion_ = kDefaultExtrusion;
  paths_.clear();
  vertices_.clear();
  edges_.clear();
  held_ = 0;
  too_many_ = false;
}

bool HatchEntity::hold() {
  // Once too_many_ is set, the short-circuit stops the count and it stays set. With most_values_
  // 2, the third call makes held_ 3, which is above 2, and returns false from then on.
  too_many_ = too_many_ || ++held_ > most_values_;
  return !too_many_;
}

bool HatchEntity::take(const Group& group, GroupValues& values) {
  switch (part_) {
    case Part::head:
      return take_head(group, values);
    case Part::paths:
      // One of these codes ends the paths for good; later 10/20 groups are seed points and must
      // not reach take_path.
      if (after_paths(group.code)) {
        part_ = Part::after;
        return true;
      }
      return take_path(group, values);
    case Part::after:
      return true;
  }
  return true;
}

bool HatchEntity::take_head(const Group& group, GroupValues& values) {
  switch (group.code) {
    // Only the first group of each code counts; a repeat returns true without being read.
    case 30: return !seen_.first(30) || values.number(group, elevation_);
    case 210: return !seen_.first(210) || values.number(group, extrusion_.x);
    case 220: return !seen_.first(220) || values.number(group, extrusion_.y);
    case 230: return !seen_.first(230) || values.number(group, extrusion_.z);
    // The count in 91 is not read: paths are counted by their 92 groups instead.
    case 91: part_ = Part::paths; return true;
    default: return true;
  }
}

bool HatchEntity::take_path(const Group& group, GroupValues& values) {
  if (group.code == 92) {
    int flags = 0;
    if (!values.integer(group, flags)) return false;
    // A path past the cap is dropped, yet reading goes on; problem() then reports the hatch.
    if (!hold()) return true;
    paths_.push_back({(flags & kPolylinePath) != 0, 0, 0});
    // first is the size of the target vector before this path adds to it, so the path's items
    // start there.
    paths_.back().first = paths_.back().polyline ? vertices_.size() : edges_.size();
    return true;
  }
  // Groups before any 92, or after the cap is hit, have no path to go to.
  if (paths_.empty() || too_many_) return true;
  Path& path = paths_.back();
  if (!path.polyline) {
    if (group.code == 72) {
      int type = 0;
      if (!values.integer(group, type)) return false;
      if (!hold()) return true;
      edges_.emplace_back();
      // Any type other than 2, 3 or 4, including an unknown one, is read as a line.
      edges_.back().type = type == 2   ? HatchEdge::Type::arc
                           : type == 3 ? HatchEdge::Type::ellipse
                           : type == 4 ? HatchEdge::Type::spline
                                       : HatchEdge::Type::line;
      ++path.count;
      return true;
    }
    // Groups before the path's first 72 are ignored. Otherwise they go to the edge added last,
    // which belongs to this path because count is above zero.
    return path.count == 0 || take_edge(group, values, edges_.back());
  }
  switch (group.code) {
    case 10:
      // A 10 begins a vertex; count rises before x is read, so a bad number still leaves the
      // vertex held.
      if (!hold()) return true;
      vertices_.emplace_back();
      ++path.count;
      return values.number(group, vertices_.back().x);
    case 20:
      // A 20 or 42 sets the vertex added last; a repeated one overwrites it.
      return path.count == 0 || values.number(group, vertices_.back().y);
    case 42:
      return path.count == 0 || values.number(group, vertices_.back().bulge);
    default:
      return true;
  }
}

bool HatchEntity::take_edge(const Group& group, GroupValues& values, HatchEdge& edge) {
  if (edge.type == HatchEdge::Type::spline) return take_spline_edge(group, values, edge.spline);
  switch (group.code) {
    case 10: return values.number(group, edge.x);
    case 20: return values.number(group, edge.y);
    case 11: return values.number(group, edge.x2);
    case 21: return values.number(group, edge.y2);
    case 40: return values.number(group, edge.size);
    case 50: return values.number(group, edge.start);
    case 51: return values.number(group, edge.end);
    case 73: {
      int flag = 1;
      if (!values.integer(group, flag)) return false;
      edge.counterclockwise = flag != 0;
      return true;
    }
    default: return true;
  }
}

bool HatchEntity::take_spline_edge(const Group& group, GroupValues& values, NurbsCurve& spline) {
  double value = 0.0;
  switch (group.code) {
    // The degree is not a held value, so it does not count toward the cap.
    case 94: return values.integer(group, spline.degree);
    case 40:
      if (!values.number(group, value)) return false;
      // Past the cap the value is still checked as a number but not stored.
      if (hold()) spline.knots.push_back(value);
      return true;
    case 42:
      if (!values.number(group, value)) return false;
      if (hold()) spline.weights.push_back(value);
      return true;
    case 10:
      if (!values.number(group, value)) return false;
      if (hold()) spline.points.push_back({value, 0.0, 0.0});
      return true;
    case 20:
      // A 20 sets the y of the control point added last; each point starts at y 0, z 0.
      return spline.points.empty() || values.number(group, spline.points.back().y);
    default:
      return true;
  }
}

void HatchEntity::finish() {
  // The control points of a spline edge after its last weight weigh 1.
  for (HatchEdge& edge : edges_) {
    std::vector<double>& weights = edge.spline.weights;
    // With 2 weights and 4 points, the weights become w0, w1, 1, 1. An empty list is left empty.
    if (!weights.empty() && weights.size() < edge.spline.points.size()) weights.resize(edge.spline.points.size(), 1.0);
  }
}

const char* HatchEntity::problem() const {
  // The cap is checked first; after it, the first edge that edge_problem rejects names the
  // problem.
  if (too_many_) return "more boundary vertices, edges and spline values than a hatch may have (1048576)";
  for (const HatchEdge& edge : edges_) {
    if (const char* problem = edge_problem(edge)) return problem;
  }
  return nullptr;
}

void HatchEntity::draw(std::size_t index, double step_degrees, PointSink& sink) const {
  // index must be below paths(); the path's first and count slice vertices_ or edges_.
  const Path& path = paths_[index];
  if (path.polyline) {
    polyline_outline(vertices_.data() + path.first, path.count, elevation_, step_degrees, sink);
  } else {
    edge_outline(edges_.data() + path.first, path.count, elevation_, step_degrees, sink);
  }
}

}  // namespace polydump
