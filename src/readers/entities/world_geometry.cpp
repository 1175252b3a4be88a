#include "readers/entities/world_geometry.h"

#include <string>

namespace polydump {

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
    KeptPolyline polyline;
    polyline.layer = layer;
    polyline.first_vertex = defining_->vertices.size();
    defining_->entities.emplace_back(std::move(polyline));
  }
  return target_ != Target::none;
}

void WorldGeometry::keep_or_stream(const StoredVertex& vertex) {
  if (target_ == Target::kept) {
    defining_->vertices.push_back(vertex);
    return;
  }
  target_ = Target::streamed;
  drawing_.begin(shape_placement(held_shape_), held_shape_.three_d);
  for (const StoredVertex& held : held_points_) drawing_.vertex(held);
  held_points_.clear();
  drawing_.vertex(vertex);
}

bool WorldGeometry::end_polyline(const PolylineShape& shape, std::uint64_t line) {
  const Target target = target_;
  target_ = Target::none;
  switch (target) {
    case Target::held:
      drawing_.begin(shape_placement(shape), shape.three_d);
      for (const StoredVertex& held : held_points_) drawing_.vertex(held);
      break;
    case Target::streamed:
      if (!shape_placement(shape).same_xy(drawing_.map())) {
        return fail(line, "the extrusion (groups 210, 220, 230) before the points of an LWPOLYLINE of more than " +
                              std::to_string(kMaxHeldPoints) + " points");
      }
      break;
    case Target::drawn:
      break;
    case Target::kept: {
      KeptPolyline& polyline = std::get<KeptPolyline>(defining_->entities.back());
      polyline.shape = shape;
      polyline.map = shape_placement(shape);
      polyline.vertex_count = defining_->vertices.size() - polyline.first_vertex;
      return true;
    }
    case Target::none:
      return true;
  }
  drawing_.end(shape.closed);
  return true;
}

bool WorldGeometry::place(const InsertEntity& insert) {
  return placing_.place(insert, blocks()) || fail(insert.line, placing_.problem());
}

bool WorldGeometry::insert(const InsertEntity& insert, bool model_space) {
  if (!model_space) {
    if (defining_ != nullptr) defining_->entities.emplace_back(KeptInsert{insert});
    return true;
  }
  if (blocks_read_) return place(insert);
  if (held_inserts_.size() == kMaxHeldInserts) {
    return fail(insert.line, "the BLOCKS section before the ENTITIES, or at most " + std::to_string(kMaxHeldInserts) +
                                 " INSERTs before it");
  }
  held_inserts_.push_back(insert);
  return true;
}

bool WorldGeometry::finish() {
  for (const InsertEntity& insert : held_inserts_) {
    if (!place(insert)) return false;
  }
  held_inserts_.clear();
  return true;
}

}  // namespace polydump
