/*
 * Routes each polyline, curve and INSERT either to the drawing at once or into the block being
 * defined. begin_polyline() picks a Target, vertex() and keep_or_stream() send points by it, and
 * end_polyline() finishes by the same Target and resets it to none. Blocks are those of an opening
 * reading until this one defines its first block, when they are copied. Failures are stored by
 * fail() and read through failure().
 */
#include "readers/entities/world_geometry.h"

#include <string>

namespace polydump {
namespace {

// A curve's points kept in a block, as the vertices of a 3D polyline.
class KeptPoints : public PointSink {
 public:
  explicit KeptPoints(std::vector<StoredVertex>& vertices) : vertices_(vertices) {}
  // A curve point has no bulge; its kept path is marked bulges = false.
  void point(const Vector3& point) override { vertices_.push_back({point.x, point.y, point.z, 0.0}); }

 private:
  std::vector<StoredVertex>& vertices_;
};

}  // namespace

// Returns false so that callers can end with return fail(...).
bool WorldGeometry::fail(std::uint64_t line, std::string expected) {
  failure_ = {true, line, std::move(expected)};
  return false;
}

void WorldGeometry::begin_block(std::string_view name, bool name_whole, Vector3 base) {
  // A piece read on alone defines its blocks beside a copy of those it shared.
  if (shared_blocks_ != nullptr) {
    blocks_ = *shared_blocks_;
    shared_blocks_ = nullptr;
  }
  // With a cut name, defining_ is null and the block's entities are dropped.
  defining_ = name_whole ? blocks_.define(name, base) : nullptr;
}

void WorldGeometry::end_block() { defining_ = nullptr; }

void WorldGeometry::end_blocks_section() {
  end_block();
  blocks_read_ = true;
}

bool WorldGeometry::begin_polyline(std::string_view layer, bool model_space, const PolylineShape& shape,
                                   bool shape_follows) {
  const bool wanted_layer = output_.wants(layer);
  // Counted for every wanted layer, whether or not its vertices go anywhere.
  if (wanted_layer && notes_ != nullptr) ++notes_->stored_polylines;
  target_ = Target::none;
  if (model_space) {
    if (!output_.begin_polyline(layer)) return false;
    if (shape_follows) {
      target_ = Target::held;
      held_shape_ = shape;
      held_points_.clear();
    } else {
      target_ = Target::drawn;
      drawing_.begin(shape_placement(shape), shape.three_d);
    }
  } else if (defining_ != nullptr && (wanted_layer || layer == "0")) {
    target_ = Target::kept;
    KeptPath path;
    path.layer = layer;
    // The vertices of all of a block's entities share one vector; a path is its start and count in
    // it.
    path.first_vertex = defining_->vertices.size();
    defining_->entities.emplace_back(std::move(path));
  }
  return target_ != Target::none;
}

void WorldGeometry::keep_or_stream(const StoredVertex& vertex) {
  if (target_ == Target::kept) {
    defining_->vertices.push_back(vertex);
    return;
  }
  // Reached from vertex() when the held list is full: the shape known at the start is used, the
  // held points go first, then this one.
  target_ = Target::streamed;
  drawing_.begin(shape_placement(held_shape_), held_shape_.three_d);
  for (const StoredVertex& held : held_points_) drawing_.vertex(held);
  held_points_.clear();
  drawing_.vertex(vertex);
}

bool WorldGeometry::end_polyline(const PolylineShape& shape, std::uint64_t line) {
  const Target target = target_;
  // Reset first, so that each return leaves no polyline begun.
  target_ = Target::none;
  switch (target) {
    case Target::held:
      drawing_.begin(shape_placement(shape), shape.three_d);
      for (const StoredVertex& held : held_points_) drawing_.vertex(held);
      break;
    case Target::streamed:
      // Only the xy mapping is compared with the one used while streaming.
      if (!shape_placement(shape).same_xy(drawing_.map())) {
        return fail(line, "the extrusion (groups 210, 220, 230) before the points of an LWPOLYLINE of more than " +
                              std::to_string(kMaxHeldPoints) + " points");
      }
      break;
    case Target::drawn:
      break;
    case Target::kept: {
      KeptPath& path = std::get<KeptPath>(defining_->entities.back());
      path.map = shape_placement(shape);
      path.closed = shape.closed;
      path.bulges = !shape.three_d;
      path.vertex_count = defining_->vertices.size() - path.first_vertex;
      return true;
    }
    case Target::none:
      return true;
  }
  // Held, streamed and drawn polylines are closed or left open here.
  drawing_.end(shape.closed);
  return true;
}

void WorldGeometry::curve(std::string_view layer, bool model_space, PathKind kind, const CurveEntity& curve,
                          std::uint64_t line) {
  const char* const problem = curve.problem();
  if (model_space) {
    if (output_.wants(layer)) tell_curve(notes_, kind, line, problem, curve.note());
    if (problem == nullptr) drawing_.curve(layer, kind, curve, Placement());
    return;
  }
  if (defining_ == nullptr || !(output_.wants(layer) || layer == "0")) return;
  KeptPath path;
  path.layer = layer;
  path.kind = kind;
  path.map = curve.frame();
  path.bulges = false;
  path.line = line;
  // A curve with a problem is kept as an entry without points, carrying the problem and its line.
  if (problem != nullptr) {
    path.problem = problem;
    defining_->entities.emplace_back(std::move(path));
    return;
  }
  path.note = curve.note();
  KeptPoints points(defining_->vertices);
  // Each of the curve's paths becomes its own entry; only the first carries the note.
  for (std::size_t drawn = 0; drawn < curve.paths(); ++drawn) {
    path.first_vertex = defining_->vertices.size();
    curve.draw(drawn, drawing_.step(), points);
    path.vertex_count = defining_->vertices.size() - path.first_vertex;
    defining_->entities.push_back(path);
    path.note = nullptr;
  }
}

bool WorldGeometry::place(const InsertEntity& insert) {
  return placing_.place(insert, blocks()) || fail(insert.line, placing_.problem());
}

bool WorldGeometry::insert(const InsertEntity& insert, bool model_space) {
  if (!model_space) {
    // Outside model space an INSERT goes only into the block being defined.
    if (defining_ != nullptr) defining_->entities.emplace_back(KeptInsert{insert});
    return true;
  }
  if (blocks_read_) return place(insert);
  // Before a BLOCKS section ends the blocks are unknown, so the INSERT is held.
  if (held_inserts_.size() == kMaxHeldInserts) {
    return fail(insert.line, "the BLOCKS section before the ENTITIES, or at most " + std::to_string(kMaxHeldInserts) +
                                 " INSERTs before it");
  }
  held_inserts_.push_back(insert);
  return true;
}

bool WorldGeometry::finish() {
  for (const InsertEntity& insert : held_inserts_) {
    // Stops at the first failing placement, leaving the held list uncleared.
    if (!place(insert)) return false;
  }
  held_inserts_.clear();
  return true;
}

}  // namespace polydump
