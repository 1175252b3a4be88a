// The world geometry's side of the entity reader: what model space shows. The reader hands it
// each polyline, curve and INSERT with where it stands; those of model space are drawn at once,
// those of block definitions kept, and each INSERT of model space places its block there and
// then, so that the records come in the drawing's order.
//
// An LWPOLYLINE gives its extrusion after its points, so its points are held until its end,
// up to kMaxHeldPoints of them; a longer one is drawn as its points come, in the plane known
// when the limit is reached, which must then be its plane. The INSERTs of model space read
// before any BLOCKS section (a drawing that gives its ENTITIES first) are held and placed at
// the end of the drawing, up to kMaxHeldInserts of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "readers/entities/block_placing.h"
#include "readers/entities/block_store.h"
#include "readers/entities/curve_entity.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/insert_entity.h"
#include "readers/entities/polyline_drawing.h"
#include "readers/entities/polyline_shape.h"
#include "records/polyline_output.h"

namespace polydump {

class WorldGeometry {
 public:
  // 16384 points of 32 bytes: half a megabyte, a long coastline in one LWPOLYLINE.
  static constexpr std::size_t kMaxHeldPoints = std::size_t{1} << 14;
  // Some 150 bytes each: 10 MB at most.
  static constexpr std::size_t kMaxHeldInserts = std::size_t{1} << 16;

  WorldGeometry(PolylineOutput& output, const EntityReadOptions& options)
      : output_(output), notes_(options.notes), drawing_(output, options.arc_step_degrees),
        placing_(output, drawing_, options.notes) {}
  /// The world geometry of a piece of the drawing that opening reads, in its ENTITIES section:
  /// it places the blocks that opening keeps, which no reading changes while pieces are read.
  WorldGeometry(PolylineOutput& output, const EntityReadOptions& options, const WorldGeometry& opening)
      : WorldGeometry(output, options) {
    shared_blocks_ = &opening.blocks();
    blocks_read_ = opening.blocks_read_;
  }

  /// A BLOCK of the BLOCKS section: the entities up to end_block() define it. A name cut for
  /// its length names no block.
  void begin_block(std::string_view name, bool name_whole, Vector3 base);
  void end_block();
  /// The end of a BLOCKS section: every block named from now on is one it defines or none.
  void end_blocks_section();

  /// A polyline on layer begins, with its shape as read so far, in model space or not; for an
  /// LWPOLYLINE (shape_follows) the shape is complete only at its end. True when its
  /// vertices are wanted.
  bool begin_polyline(std::string_view layer, bool model_space, const PolylineShape& shape, bool shape_follows);
  void vertex(const StoredVertex& vertex);
  /// The polyline begun last ends, with its whole shape; false when a long LWPOLYLINE drawn
  /// as it came turns out to lie in another plane (failure() says so, at line).
  bool end_polyline(const PolylineShape& shape, std::uint64_t line);

  /// An entity drawn as point lists of its own, on layer, in model space or not, once its groups
  /// have all come; line is that of its group 0.
  void curve(std::string_view layer, bool model_space, PathKind kind, const CurveEntity& curve, std::uint64_t line);

  /// An INSERT, in model space or not; false when its placing fails (see failure()).
  bool insert(const InsertEntity& insert, bool model_space);
  /// The end of the drawing: the INSERTs held until its blocks were read are placed.
  bool finish();
  /// Whether it stands where every piece of a drawing is assumed to start: no block being
  /// defined, no INSERT held.
  bool ready_for_pieces() const { return defining_ == nullptr && held_inserts_.empty(); }

  const EntityReadFailure& failure() const { return failure_; }

 private:
  enum class Target {
    none,      // not wanted
    drawn,     // drawn as they come
    held,      // an LWPOLYLINE's, held until its end
    streamed,  // an LWPOLYLINE's too long to hold, drawn as they come in the plane known then
    kept,      // a block's, kept in its definition
  };

  // The blocks defined: the opening's while the reading shares them, its own once it defines one.
  const BlockStore& blocks() const { return shared_blocks_ != nullptr ? *shared_blocks_ : blocks_; }
  // vertex() for a block's polyline, and for the LWPOLYLINE that grows too long to hold.
  void keep_or_stream(const StoredVertex& vertex);
  bool place(const InsertEntity& insert);
  bool fail(std::uint64_t line, std::string expected);

  PolylineOutput& output_;
  EntityReadNotes* notes_;
  BlockStore blocks_;
  const BlockStore* shared_blocks_ = nullptr;
  PolylineDrawing drawing_;
  BlockPlacing placing_;
  EntityReadFailure failure_;

  BlockDefinition* defining_ = nullptr;  // the block whose entities are being read
  bool blocks_read_ = false;             // a BLOCKS section has ended
  std::vector<InsertEntity> held_inserts_;

  Target target_ = Target::none;  // where the vertices of the polyline begun last go
  PolylineShape held_shape_;      // a held LWPOLYLINE's shape when it began
  std::vector<StoredVertex> held_points_;
};

// Every vertex of the world geometry passes here: defined where the reader can take it in.
inline void WorldGeometry::vertex(const StoredVertex& vertex) {
  if (target_ == Target::drawn || target_ == Target::streamed) {
    drawing_.vertex(vertex);
  } else if (target_ == Target::held && held_points_.size() < kMaxHeldPoints) {
    held_points_.push_back(vertex);
  } else if (target_ != Target::none) {
    keep_or_stream(vertex);
  }
}

}  // namespace polydump
