// The sections around the entities of the benchmark's survey drawings: the header with the
// extents, the tables, and in the AutoCAD 2000 layout the blocks and objects as well.
// make_drawing writes them before and after its entities.
#pragma once

#include <cstdint>

#include "drawing_writer.h"

namespace polydump::bench {

/// The first handle the writer is to give out; those below are the tables' and blocks' own.
std::uint64_t first_free_handle(Layout layout);
/// Everything up to the start of the ENTITIES section, that start included.
void begin_drawing(DrawingWriter& d);
/// The end of the ENTITIES section and everything after it.
void end_drawing(DrawingWriter& d);

}  // namespace polydump::bench
