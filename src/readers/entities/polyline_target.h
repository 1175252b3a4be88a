// Where the decoders of the polylines (POLYLINE and its VERTEXes, LWPOLYLINE) hand what they
// read, as it comes: in the stored geometry the records of the output, each vertex as the
// drawing stores it; in the world geometry the world geometry, which draws, holds or keeps it.
// It asks the output whether the polyline on the entity's layer is wanted.
#pragma once

#include <cstdint>

#include "readers/entities/entity_layer.h"
#include "readers/entities/polyline_shape.h"
#include "readers/entities/world_geometry.h"
#include "records/polyline_output.h"

namespace polydump {

class PolylineTarget {
 public:
  /// world is null in the stored geometry; layer is that of the entity being read.
  PolylineTarget(PolylineOutput& output, WorldGeometry* world, const EntityLayer& layer)
      : output_(output), world_(world), layer_(layer) {}

  /// Whether the decoders read what the world geometry needs besides the points: their bulges,
  /// heights and form.
  bool world() const { return world_ != nullptr; }
  /// Whether the entity's layer may be drawn (see EntityLayer::drawable).
  bool layer_drawable() const { return layer_.drawable; }

  /// A polyline begins on the entity's layer, in model space or not, with its shape as read so
  /// far: for an LWPOLYLINE (shape_follows) it is complete only at its end. True when its
  /// vertices are wanted.
  bool begin(bool model_space, const PolylineShape& shape, bool shape_follows);
  /// A vertex of the polyline begun last, when its vertices are wanted.
  void vertex(const StoredVertex& vertex) {
    if (world_ != nullptr) {
      world_->vertex(vertex);
    } else {
      output_.vertex(vertex.x, vertex.y);
    }
  }
  /// The polyline begun last, when wanted, ends with its whole shape; false when the world
  /// geometry finds it wrong (see WorldGeometry::failure()), at line.
  bool end(const PolylineShape& shape, std::uint64_t line) {
    return world_ == nullptr || world_->end_polyline(shape, line);
  }

 private:
  PolylineOutput& output_;
  WorldGeometry* const world_;
  const EntityLayer& layer_;
};

}  // namespace polydump
