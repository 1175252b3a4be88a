// The placing of blocks: each cell of an INSERT draws the block's point lists through the
// INSERT's placement and places the block's own INSERTs in turn, through every level. A
// point list on layer "0" takes the layer of the INSERT that places it, or, when that one is on
// "0" inside another block, of the next one up. The world geometry places every INSERT of
// model space with it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "readers/entities/block_store.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/polyline_drawing.h"
#include "records/polyline_output.h"

namespace polydump {

/// Tells notes of a curve of kind at line that draws nothing for problem, or else is drawn
/// otherwise than it is stored, as note says; nothing when both are null.
void tell_curve(EntityReadNotes* notes, PathKind kind, std::uint64_t line, const char* problem, const char* note);

class BlockPlacing {
 public:
  // The most block copies that one INSERT of model space places, counting every cell of its
  // grid and of the grids of the blocks inside: nested grids multiply, and a few levels of
  // them would ask for more copies than any disk holds. A mosaic of 1000 by 1000 tiles fits.
  static constexpr std::uint64_t kMaxCopies = std::uint64_t{1} << 20;
  // The deepest nesting of blocks placed: far beyond any drawing's, and short of the stack's
  // limit on every system.
  static constexpr int kMaxDepth = 200;

  BlockPlacing(PolylineOutput& output, PolylineDrawing& drawing, EntityReadNotes* notes)
      : output_(output), drawing_(drawing), notes_(notes) {}

  /// Places the block of insert, an INSERT of model space, from the blocks defined; false when
  /// a block places itself, or there are too many copies or levels, and problem() then says so.
  /// An undefined block places nothing and is told to the notes: an INSERT of model space each
  /// time, one inside a block the first time it is placed.
  bool place(const InsertEntity& insert, const BlockStore& blocks);
  /// What the INSERT should have been, as a message says it after "expected".
  const std::string& problem() const { return problem_; }

 private:
  // A layer that a polyline on "0" takes; none for a layer too long to be named.
  using InheritedLayer = std::optional<std::string_view>;

  // insert placed through parent, below an INSERT on parent_layer, at depth levels of blocks;
  // inner is the kept INSERT that insert is inside a block, null for one of model space.
  bool place(const InsertEntity& insert, const KeptInsert* inner, const Placement& parent,
             InheritedLayer parent_layer, int depth);
  void draw(const BlockDefinition& block, const KeptPath& path, const Placement& map, InheritedLayer layer);
  bool refuse(std::string problem);

  const BlockStore* blocks_ = nullptr;  // those of the INSERT of model space being placed
  PolylineOutput& output_;
  PolylineDrawing& drawing_;
  EntityReadNotes* notes_;
  std::uint64_t copies_ = 0;  // placed so far for the INSERT of model space
  std::vector<const BlockDefinition*> placing_;  // the blocks being placed, outermost first
  std::set<const KeptInsert*> warned_;           // INSERTs inside blocks told undefined
  std::string problem_;
};

}  // namespace polydump
