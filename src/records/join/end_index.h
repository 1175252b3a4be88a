// The first points (or the last points) of the open point lists, sorted into square cells of
// a side just above the join's tolerance, so that the ends that meet a point are among those
// of its cell and the eight around it; within a cell, the ends at one point form a group,
// tried once. The chain finding asks it for the first unused list whose end meets a point.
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

class EndIndex {
 public:
  /// Sorts the chosen end (the last point when last_end) of each list that open marks;
  /// false when the system refuses the memory.
  bool build(const HeldLists& lists, const std::vector<std::uint8_t>& open, bool last_end,
             const JoinTolerance& tolerance);
  /// The first list in order, not marked in used, whose end meets point; kNoList when none.
  std::uint32_t first_meeting(const PrintedPoint& point, const std::vector<std::uint8_t>& used);

 private:
  struct Cell {
    double x, y;            // the cell's coordinates: NaN when the slot is free
    std::uint32_t groups;   // its first group
    std::uint32_t end;      // one past its last group; while building, its ends counted
  };
  // The cell of a point, each coordinate a whole number in a double.
  Cell cell_of(JoinPoint point) const;
  // The slot of the cell, or the free slot where it goes.
  Cell& slot(double x, double y);
  // The slot of the cell; null when no end lies in it.
  const Cell* find(double x, double y) const;
  // The first unused entry from entry on, skipping used ones for good.
  std::uint32_t first_unused(std::uint32_t entry, const std::vector<std::uint8_t>& used);

  const HeldLists* lists_ = nullptr;
  const JoinTolerance* tolerance_ = nullptr;
  bool last_end_ = false;
  std::unique_ptr<Cell[]> cells_;
  std::uint64_t mask_ = 0;                  // the slots less one, a power of two less one
  std::unique_ptr<std::uint32_t[]> lists_of_;  // each entry's list, by cell, point and list
  std::unique_ptr<std::uint32_t[]> skip_;      // each entry's next entry that may be unused
  std::unique_ptr<std::uint32_t[]> groups_;    // each group's first entry, then the end
  std::uint32_t entries_ = 0;
};

}  // namespace polydump
