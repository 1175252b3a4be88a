// The first and the last points of the open point lists, sorted into square cells a few times
// the join's tolerance wide, so that the ends that meet a point are among those of its cell
// and, near an edge, of the neighbours there; within a cell, the first (or last) points at one
// place form a group, tried once. The chain finding asks it for the first unused list whose
// first point meets a point, and the first whose last point does, in one look. Some 40 bytes
// an end: an entry, a link, a group and two 16-byte slots of the cells' table.

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "records/join/held_lists.h"
#include "records/join/join_tolerance.h"
#include "records/join/printed_value.h"

namespace polydump {

inline constexpr std::uint32_t kNoList = UINT32_MAX;

// A point as the join compares it: each value as the point list writes it.
struct PrintedPoint {
  explicit PrintedPoint(JoinPoint point) : at(point), x(point.x), y(point.y) {}
  bool is_number() const { return x.is_number() && y.is_number(); }
  JoinPoint at;
  PrintedValue x, y;
};

/// Whether two points meet: both values of each are numbers, and they differ by at most K.
bool points_meet(const PrintedPoint& a, JoinPoint b, const JoinTolerance& tolerance);

// The first lists, in order, whose first point and whose last point meet a point.
struct MeetingLists {
  std::uint32_t by_first = kNoList;
  std::uint32_t by_last = kNoList;
};

class EndIndex {
 public:
  /// Sorts both ends of each list that open marks; false when the system refuses the memory.
  bool build(const HeldLists& lists, const std::vector<std::uint8_t>& open, const JoinTolerance& tolerance);
  /// The first lists, not marked in used, whose first point and whose last point meet point.
  MeetingLists first_meeting(const PrintedPoint& point, const std::vector<std::uint8_t>& used);

 private:
  // A cell's coordinates, each a whole number in a double.
  struct CellKey {
    double x, y;
  };
  // A cell of the table, known by the hash of its coordinates: cells of one hash share their
  // slot, which costs time only, since every end found is tried.
  struct Cell {
    std::uint64_t hash;
    std::uint32_t first;  // its first group; while building, kFree or not
    std::uint32_t end;    // one past its last group; while building, its ends counted, then placed
  };
  static constexpr std::uint32_t kFree = UINT32_MAX;  // the first of a free slot
  CellKey cell_of(JoinPoint point) const;
  // A coordinate's cell, and whether a point there needs the neighbour below or above too.
  struct CellSpan {
    double cell;
    bool below, above;
  };
  CellSpan span_of(double value) const;
  // The slot of the cell, or the free slot where it goes; null when not found and not to be added.
  Cell* slot(CellKey key, bool add);
  // The first unused entry from entry on, skipping used ones for good.
  std::uint32_t first_unused(std::uint32_t entry, const std::vector<std::uint8_t>& used);

  // An entry is a list and one of its ends: the list times two, plus one for its last point.
  JoinPoint end_of(std::uint32_t entry) const { return lists_->end_point(entry >> 1, (entry & 1) != 0); }

  const HeldLists* lists_ = nullptr;
  const JoinTolerance* tolerance_ = nullptr;
  std::unique_ptr<Cell[]> cells_;
  std::uint64_t mask_ = 0;                  // the slots less one, a power of two less one
  std::unique_ptr<std::uint32_t[]> lists_of_;  // the entries, by cell, point, end and list
  std::unique_ptr<std::uint32_t[]> skip_;      // each entry's next entry that may be unused
  std::unique_ptr<std::uint32_t[]> groups_;    // each group's first entry, then the end
  std::uint32_t entries_ = 0;
};

}  // namespace polydump
