// The join's rule: the open point lists chained end to end, greedily in output order, each
// chain closed when its ends meet, and written with the other lists in their places. The
// record join runs it when the drawing ends; the layer list runs it to count.
//
// A list is closed when its last point is written as its first is; a closed list, a list of
// one point and a list of none never join. A chain starts with the first open list not yet
// used. At its end it takes the first unused open list whose first point meets its last point,
// or else the first whose last point does, reversed; then, at its start, the first whose last
// point meets its first point, or else the first whose first point does, reversed; and it stops
// growing once its last point meets its first. The vertex two lists share is written once,
// with the value the chain had; a chain whose ends meet is closed: its last point is written as
// its first. Chains come in the order of the lists that started them.
#pragma once

#include "records/join/held_lists.h"
#include "records/join/join_tolerance.h"

namespace polydump {

// Where the chained lists go.
class JoinedOutput {
 public:
  virtual ~JoinedOutput() = default;
  /// A point list begins.
  virtual void begin_list() = 0;
  /// The next point of the list begun last.
  virtual void point(JoinPoint point) = 0;
};

/// Writes lists to output chained; false, before writing anything, when the system refuses
/// the memory of the ends' index.
bool write_chained(const HeldLists& lists, const JoinTolerance& tolerance, JoinedOutput& output);

}  // namespace polydump
