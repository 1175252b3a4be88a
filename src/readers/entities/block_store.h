// The block definitions of a drawing's BLOCKS section, kept in memory while the drawing is read
// so that every INSERT can place them: of each block only what can be drawn on the wanted
// layers, its point lists on those layers or on "0" and its INSERTs of other blocks, in the
// block's order. The world geometry fills it and places its blocks.
//
// A kept vertex takes 32 bytes, a kept path or INSERT some 200 with its layer and name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "readers/entities/insert_entity.h"
#include "geometry/placement.h"
#include "readers/entities/polyline_shape.h"
#include "records/path_kind.h"

namespace polydump {

// A point list of any kind: a polyline's stored vertices with their bulges, or the points of a
// curve worked out in its own coordinates, with the map from those to the block's.
struct KeptPath {
  std::string layer;
  PathKind kind = PathKind::polyline;
  Placement map;
  bool closed = false;   // a segment back to the first vertex
  bool bulges = true;    // bulges make arcs; the vertices of 3D polylines and curves have their own z
  std::size_t first_vertex = 0;  // in the block's vertices
  std::size_t vertex_count = 0;
  // A curve that draws nothing, or is drawn otherwise than it is stored, is told each time it
  // is placed on a wanted layer: what a warning says, and the line of its entity.
  const char* problem = nullptr;
  const char* note = nullptr;
  std::uint64_t line = 0;
};

struct KeptInsert {
  InsertEntity insert;
};

struct BlockDefinition {
  Vector3 base;  // groups 10, 20, 30 of the BLOCK: the point that an INSERT puts at its own
  std::vector<std::variant<KeptPath, KeptInsert>> entities;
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
