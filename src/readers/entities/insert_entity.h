// What an INSERT entity says: which block it places, where, how scaled and turned, and in how
// many columns and rows; and its decoder, which fills it from the groups that the entity reader
// hands it. The block placing turns each of its cells into a placement of the block.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/object_coordinates.h"
#include "geometry/placement.h"
#include "readers/entities/entity_layer.h"
#include "readers/entities/group_values.h"
#include "readers/entities/shared_groups.h"

namespace polydump {

struct InsertEntity {
  std::string block;                   // group 2
  bool block_whole = true;             // the name is not cut, so that it may name a block
  std::string layer = "0";             // group 8
  bool layer_whole = true;             // the layer is not cut, so that it may be a chosen one
  Vector3 point;                       // groups 10, 20, 30, in the INSERT's object coordinates
  Vector3 scale{1.0, 1.0, 1.0};        // groups 41, 42, 43
  double rotation_degrees = 0.0;       // group 50
  int columns = 1, rows = 1;           // groups 70, 71
  double column_spacing = 0.0;         // group 44
  double row_spacing = 0.0;            // group 45
  Vector3 extrusion = kDefaultExtrusion;  // groups 210, 220, 230
  std::uint64_t line = 0;              // the line of its group 0, for messages
};

// The decoder of an INSERT, for the world geometry: the first group of each code counts.
class InsertDecoder {
 public:
  /// A new INSERT begins, in the ENTITIES section or not.
  void start(bool entities_section);
  /// One of its groups other than its layer (8); false when a value is no number.
  bool take(const Group& group, GroupValues& values);
  /// The INSERT read, once it has ended: the line of its group 0 and its layer given.
  const InsertEntity& finish(std::uint64_t line, const EntityLayer& layer);
  bool model_space() const { return space_.model_space(); }

 private:
  SeenGroups seen_;
  EntitySpace space_;
  InsertEntity insert_;
};

/// The columns placed: a count below 1 counts as 1, and columns that a spacing of 0 puts on
/// the same place are placed once.
int placed_columns(const InsertEntity& insert);
/// The rows placed, likewise.
int placed_rows(const InsertEntity& insert);

/// The map of the block's points (base point at base) to the INSERT's parent coordinates for
/// the cell of column and row: scaled, moved by the cell's offset, turned, moved to the
/// insertion point, then out of the INSERT's object coordinates.
Placement cell_placement(const InsertEntity& insert, Vector3 base, int column, int row);

}  // namespace polydump
