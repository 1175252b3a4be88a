// The placing of blocks: each cell of an INSERT draws the block's polylines through the
// INSERT's placement and places the block's own INSERTs in turn, through every level. A
// polyline on layer "0" takes the layer of the INSERT that places it, or, when that one is on
// "0" inside another block, of the next one up. The world geometry places every INSERT of
// model space with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "readers/entities/block_store.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/polyline_drawing.h"
#include "records/polyline_output.h"

namespace polydump {

class BlockPlacing {
 public:
  // The most block copies that one INSERT of model space places, counting every cell of its
  // grid and of the grids of the blocks inside: nested grids multiply, and a few levels of
  // them would ask for more copies than any disk holds. A mosaic of 1000 by 1000 tiles fits.
  static constexpr std::uint64_t kMaxCopies = std::uint64_t{1} << 20;
  // The deepest nesting of blocks placed: far beyond any drawing's, and short of the stack's
  // limit on every system.
  static constexpr int kMaxDepth = 200;

  BlockPlacing(BlockStore& blocks, PolylineOutput& output, PolylineDrawing& drawing, EntityReadNotes* notes)
      : blocks_(blocks), output_(output), drawing_(drawing), notes_(notes) {}

  /// Places the block of insert, an INSERT of model space; false when a block places itself,
  /// or there are too many copies or levels, and problem() then says so. An undefined block
  /// places nothing and is told to the notes.
  bool place(const InsertEntity& insert);
  /// What the INSERT should have been, as a message says it after "expected".
  const std::string& problem() const { return problem_; }

 private:
  // A layer that a polyline on "0" takes; none for a layer too long to be named.
  using InheritedLayer = std::optional<std::string_view>;

  // insert placed through parent, below an INSERT on parent_layer, at depth levels of blocks.
  bool place(const InsertEntity& insert, bool& warned, const Placement& parent, InheritedLayer parent_layer,
             int depth);
  void draw(const BlockDefinition& block, const KeptPolyline& polyline, const Placement& map, InheritedLayer layer);
  bool refuse(std::string problem);

  BlockStore& blocks_;
  PolylineOutput& output_;
  PolylineDrawing& drawing_;
  EntityReadNotes* notes_;
  std::uint64_t copies_ = 0;  // placed so far for the INSERT of model space
  std::string problem_;
};

}  // namespace polydump
