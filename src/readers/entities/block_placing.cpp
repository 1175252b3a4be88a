/*
 * Places the blocks of an INSERT through every level of nesting. Each call to the public place
 * starts a fresh count of copies, then recurses with the placements composed and the layers
 * inherited. Self-placing blocks, too much depth and too many copies are refused, and problem_
 * records why. Curve notes go through tell_curve.
 */
#include "readers/entities/block_placing.h"

#include <algorithm>

#include "text/shown_text.h"

namespace polydump {

void tell_curve(EntityReadNotes* notes, PathKind kind, std::uint64_t line, const char* problem, const char* note) {
  if (notes == nullptr || !notes->curve_problem) return;
  if (problem != nullptr) {
    // A problem is reported in place of a note, flagged false; a note alone is flagged true.
    notes->curve_problem(entity_type(kind), line, problem, false);
  } else if (note != nullptr) {
    notes->curve_problem(entity_type(kind), line, note, true);
  }
}

bool BlockPlacing::refuse(std::string problem) {
  problem_ = std::move(problem);
  return false;
}

bool BlockPlacing::place(const InsertEntity& insert, const BlockStore& blocks) {
  blocks_ = &blocks;
  // copies_ and placing_ start afresh for each INSERT of model space; warned_ is kept across them.
  copies_ = 0;
  placing_.clear();
  return place(insert, nullptr, Placement(), std::string_view("0"), 0);
}

bool BlockPlacing::place(const InsertEntity& insert, const KeptInsert* inner, const Placement& parent,
                         InheritedLayer parent_layer, int depth) {
  const BlockDefinition* const block = insert.block_whole ? blocks_->find(insert.block) : nullptr;
  if (block == nullptr) {
    // An INSERT of model space is reported every time; one kept in a block only on its first
    // insert into warned_.
    const bool first_time = inner == nullptr || warned_.insert(inner).second;
    if (first_time && notes_ != nullptr && notes_->undefined_block) notes_->undefined_block(insert.block, insert.line);
    return true;
  }
  const std::string name = "block \"" + shown_text(insert.block, Quoting::quoted) + "\"";
  // A block already being placed further out would place itself without end.
  if (std::find(placing_.begin(), placing_.end(), block) != placing_.end()) {
    return refuse("blocks that do not place themselves, and " + name + " places itself");
  }
  if (depth == kMaxDepth) {
    return refuse("blocks nested at most " + std::to_string(kMaxDepth) + " deep, and " + name + " is deeper");
  }
  const int columns = placed_columns(insert), rows = placed_rows(insert);
  const std::uint64_t cells = std::uint64_t(columns) * std::uint64_t(rows);
  // The product is taken in 64 bits, and subtracting keeps copies_ from overflowing. A 1000 by
  // 1000 grid gives 1,000,000 copies, under 1,048,576.
  if (cells > kMaxCopies - copies_) {
    return refuse("at most " + std::to_string(kMaxCopies) + " block copies from one INSERT, its grid and nested " +
                  "blocks counted, and " + name + " makes more");
  }
  copies_ += cells;
  // On "0" the parent's layer carries down; a cut layer name gives none, so paths on "0" below it
  // are not drawn.
  const InheritedLayer layer = insert.layer == "0"   ? parent_layer
                               : insert.layer_whole ? InheritedLayer(insert.layer)
                                                    : std::nullopt;
  placing_.push_back(block);
  bool placed = true;
  for (int row = 0; placed && row < rows; ++row) {
    for (int column = 0; placed && column < columns; ++column) {
      // Each cell's placement is applied inside the parent's, so nested blocks stack their
      // placements.
      const Placement map = parent.after(cell_placement(insert, block->base, column, row));
      for (auto& entity : block->entities) {
        if (const auto* path = std::get_if<KeptPath>(&entity)) {
          draw(*block, *path, map, layer);
        } else {
          const KeptInsert& kept = std::get<KeptInsert>(entity);
          placed = place(kept.insert, &kept, map, layer, depth + 1);
          if (!placed) break;
        }
      }
    }
  }
  // The block is popped even after a refusal, so placing_ stays balanced.
  placing_.pop_back();
  return placed;
}

void BlockPlacing::draw(const BlockDefinition& block, const KeptPath& path, const Placement& map,
                        InheritedLayer layer) {
  // A path on a layer of its own keeps that layer whatever it inherits.
  if (path.layer != "0") layer = path.layer;
  if (!layer) return;
  if (output_.wants(*layer)) tell_curve(notes_, path.kind, path.line, path.problem, path.note);
  if (path.problem != nullptr || !output_.begin_polyline(*layer, path.kind)) return;
  if (notes_ != nullptr) ++notes_->placed_polylines;
  // The curve's own map is applied inside the cell's placement.
  drawing_.begin(map.after(path.map), !path.bulges);
  for (std::size_t i = 0; i < path.vertex_count; ++i) drawing_.vertex(block.vertices[path.first_vertex + i]);
  drawing_.end(path.closed);
}

}  // namespace polydump
