// The entity reader: the drawing read as what it is, a sequence of group-code and value line
// pairs, with the extents of its header and its POLYLINE and LWPOLYLINE entities handed to an
// output. The command line uses it; it understands the layouts of every DXF version.
#pragma once

#include <cstdint>
#include <string>

#include "readers/entities/group_input.h"
#include "records/polyline_output.h"

namespace polydump {

struct EntityReadFailure {
  bool failed = false;
  std::uint64_t line = 0;  // the line of the drawing where it went wrong, from 1
  std::string expected;    // what that line should have held, as a message says it
};

/// Reads the drawing from input to its end (or its EOF group) in one pass and hands the
/// extents and every polyline, wanted or not, with its vertices to output. Stops at the first
/// place that is not an ASCII DXF group structure, or where a coordinate or flags value is
/// not a number; what was handed on before stays.
EntityReadFailure read_entities(GroupInput& input, PolylineOutput& output);

}  // namespace polydump
