// The harbour symbols of the benchmark's AutoCAD 2000 drawings: blocks of a buoy, a bollard and
// a berth that places both in turn, and the INSERTs that place them about the survey area,
// rotated, scaled, mirrored and in grids. drawing_sections writes the blocks' definitions with
// their contents from here; make_drawing places them among the entities.
#pragma once

#include <string_view>

#include "drawing_writer.h"

namespace polydump::bench {

struct Symbol {
  const char* name;
  const char* base_x;  // the block's base point, in the block's coordinates
  const char* base_y;
};

inline constexpr Symbol kSymbols[] = {{"BUOY", "0.0", "0.0"}, {"BOLLARD", "0.4", "0.4"}, {"BERTH", "0.0", "0.0"}};

/// The entities of symbol's block, owned by its block record.
void symbol_contents(DrawingWriter& d, const Symbol& symbol, std::string_view owner);
/// An INSERT of one of the symbols in model space.
void symbol_placement(DrawingWriter& d, Random& random);

}  // namespace polydump::bench
