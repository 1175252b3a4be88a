// The block definitions of a drawing's BLOCKS section, kept in memory while the drawing is read
// so that every INSERT can place them: of each block only what can be drawn on the wanted
// layers, its polylines on those layers or on "0" and its INSERTs of other blocks, in the
// block's order. The world geometry fills it and places its blocks.
//
// A kept vertex takes 32 bytes, a kept polyline or INSERT some 200 with its layer and name.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "readers/entities/insert_entity.h"
#include "geometry/placement.h"
#include "readers/entities/polyline_shape.h"

namespace polydump {

struct KeptPolyline {
  std::string layer;
  PolylineShape shape;
  Placement map;  // shape_placement(shape): from its stored points to the block's coordinates
  std::size_t first_vertex = 0;  // in the block's vertices
  std::size_t vertex_count = 0;
};

struct KeptInsert {
  InsertEntity insert;
};

struct BlockDefinition {
  Vector3 base;  // groups 10, 20, 30 of the BLOCK: the point that an INSERT puts at its own
  std::vector<std::variant<KeptPolyline, KeptInsert>> entities;
  std::vector<StoredVertex> vertices;
};

class BlockStore {
 public:
  /// A new definition of the block name, whose entities are then added to it; null when a
  /// block of that name is defined already, as the first definition holds.
  BlockDefinition* define(std::string_view name, Vector3 base);
  /// The block named name, byte for byte; null when the drawing defines none so far.
  const BlockDefinition* find(std::string_view name) const;

 private:
  std::map<std::string, BlockDefinition, std::less<>> blocks_;
};

}  // namespace polydump
