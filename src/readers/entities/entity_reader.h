// The entity reader: the drawing read as what it is, a sequence of group-code and value line
// pairs, with the extents of its header and its polylines handed to an output. The command
// line uses it; it understands the layouts of every DXF version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "readers/entities/group_input.h"
#include "records/polyline_output.h"

namespace polydump {

enum class Geometry {
  stored,  // every POLYLINE and LWPOLYLINE of any section, its vertices as the drawing stores them
  world,   // what model space shows: blocks placed, object coordinates turned, arcs and closings drawn
};

// What a world reading tells besides the records, for the summary line and the warnings.
struct EntityReadNotes {
  // Polylines the output took that came through block placements.
  std::uint64_t placed_polylines = 0;
  // Polylines the drawing stores on layers the output wants, drawn or not: those the stored
  // geometry would hand on.
  std::uint64_t stored_polylines = 0;
  // Told of every INSERT that places a block the drawing does not define: the block's name
  // and the line of the INSERT's group 0. It draws nothing; the reading goes on.
  std::function<void(std::string_view block, std::uint64_t line)> undefined_block;
  // Told of an entity on a wanted layer whose stored values cannot describe its curve (drawn
  // false), each time it would be drawn (once for each placement), and of a spline drawn through
  // its fit points (drawn true): the entity's type, the line of its group 0 and what is wrong,
  // as a warning says it.
  std::function<void(std::string_view entity, std::uint64_t line, std::string_view problem, bool drawn)>
      curve_problem;
};

// A million: a spline holding that many values takes some 64 MiB, a hatch some 100 MiB.
inline constexpr std::size_t kMostCurveValues = std::size_t{1} << 20;

struct EntityReadOptions {
  Geometry geometry = Geometry::world;
  // An arc (a vertex's bulge, an ARC, a circle, an ellipse, a spline's span) is drawn in equal
  // parts of at most this angle.
  double arc_step_degrees = 4.0;
  // Where a world reading's notes go; null when nobody asks.
  EntityReadNotes* notes = nullptr;
  // The kinds of entity the world geometry draws; the stored geometry draws polylines alone.
  PathKinds kinds = kDefaultKinds;
  // The most values a SPLINE (control points, fit points, knots) or a HATCH (vertices, edges
  // and spline values) holds while it is drawn; one with more draws nothing and is warned of.
  // Tests set it low to cross it.
  std::size_t most_curve_values = kMostCurveValues;
};

struct EntityReadFailure {
  bool failed = false;
  std::uint64_t line = 0;  // the line of the drawing where it went wrong, from 1
  std::string expected;    // what that line should have held, as a message says it
};

class EntityReader;

// The entity reader as a reading that stops at the end of its input's range and goes on when
// the range goes on: the parallel reading reads each piece of a drawing with one, and the
// drawing's opening, before its ENTITIES section, with another.
class EntityReading {
 public:
  enum class Stop {
    drawing_end,         // the drawing ended, or was found wrong (failure() says where)
    range_end,           // the range ended between two groups, before a group 0
    value_beyond_range,  // the range ended between a group's code and its value
    section_left,        // a piece left the ENTITIES section, whose state the pieces assume
  };

  /// A reading from the drawing's start.
  EntityReading(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options);
  /// A piece of the drawing that opening reads, starting at a group 0 of its ENTITIES section
  /// with the state there (see ready_for_pieces()), opening's blocks shared while it is read.
  EntityReading(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options,
                const EntityReading& opening);
  ~EntityReading();
  EntityReading(const EntityReading&) = delete;
  EntityReading& operator=(const EntityReading&) = delete;

  /// Reads on until the drawing or the range ends; after a range end, read() again goes on
  /// once the range is extended. At a range end between groups, the entity before it is ended
  /// as the group 0 that follows would end it.
  Stop read();
  /// Whether the reading stands where every piece is assumed to start: in the ENTITIES
  /// section, no block being defined, no INSERT held.
  bool ready_for_pieces() const;
  /// A piece read on alone, past what the pieces after it assumed: it no longer stops where it
  /// leaves the ENTITIES section.
  void read_alone();
  const EntityReadFailure& failure() const;

 private:
  std::unique_ptr<EntityReader> reader_;
};

/// Reads the drawing from input to its end (or its EOF group) in one pass and hands the
/// extents and the polylines of the chosen geometry, wanted or not, with their vertices to
/// output. Stops at the first place that is not an ASCII DXF group structure, or where a
/// value that the geometry needs is not a number, and, in the world geometry, at a block
/// that places itself or a placement of too many copies; what was handed on before stays.
EntityReadFailure read_entities(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options);

}  // namespace polydump
