// The first and the last points of the open point lists, sorted into square cells a few times
// the join's tolerance wide, so that the ends that meet a point are among those of its cell
// and, near an edge, of the neighbours there; within a cell, the first (or last) points at one
// place form a group, tried once. The chain finding asks it for the first unused list whose
// first point meets a point, and the first whose last point does, in one look.
//
// Once the drawing has ended, the ends are radix sorted by a hash of their cell, cut to the
// bits of a directory of one or two ends a value, and the values laid out in the order of their
// first lists: the ends of pieces near each other in the file lie near each other in memory,
// as the chains read them. The chain's own end is found from its list; a neighbour's cell
// through the directory. Cells that share a value are told apart by the rest of their hash.
// Some 16 bytes an end and 4 of its list's places, 8 more while sorting, and the directory.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/large_memory.h"
#include "records/join/held_lists.h"
#include "records/join/join_tolerance.h"
#include "records/join/printed_value.h"

namespace polydump {

inline constexpr std::uint32_t kNoList = UINT32_MAX;

// A point as the join compares it: each value as the point list writes it, worked out only
// when a comparison needs it, since most ends that meet are equal and most that do not are far.
class PrintedPoint {
 public:
  explicit PrintedPoint(JoinPoint point) : at(point) {}
  bool is_number() const;
  const PrintedValue& x() const;
  const PrintedValue& y() const;
  JoinPoint at;

 private:
  mutable std::optional<PrintedValue> x_, y_;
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
  /// The first unused lists whose first point and whose last point meet the first point of
  /// list, or its last.
  MeetingLists first_meeting(std::uint32_t list, bool last_end);
  /// Marks a list used: its ends are passed over from then on.
  void use(std::uint32_t list);
  /// Asks for the memory of a list's ends before they are read.
  void prefetch(std::uint32_t list) const;

 private:
  // An end: the key of its cell and kind (kKeyBits of a hash of the cell, the directory's value
  // the top ones, then a bit for the kind of end), with kUsed once its list is used; its list; the next end that may be unused; and, at the first end of a
  // group, one past its last. A look at an end finds all it needs in its line of the cache,
  // and the point in its list's, which the chain reads too.
  struct End {
    std::uint32_t key;
    std::uint32_t list;
    std::uint32_t skip;
    std::uint32_t group_end;
  };
  static constexpr int kKeyBits = 31;
  static constexpr std::uint32_t kUsed = std::uint32_t{1} << kKeyBits;
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  static constexpr std::uint32_t kAhead = 16;  // how far ahead memory read at random is asked for
  // An end while the ends are sorted: the key of its cell and kind, and its list.
  struct SortedEnd {
    std::uint32_t key;
    std::uint32_t list;
  };

  // A coordinate's cell, and whether a point there needs the neighbour below or above too.
  struct CellSpan {
    double cell;
    bool below, above;
  };
  CellSpan span_of(double value) const;
  std::uint32_t key_of(double cell_x, double cell_y) const;
  // The ends, sorted by key, laid out value by value in the order of their first lists.
  void lay_out(const LargeArray<SortedEnd>& sorted);
  // The ends of each value put in groups, two halves side by side.
  void group_ends();
  // The ends from first to last, whole values, put in groups.
  void group_ends(std::uint32_t first, std::uint32_t last);
  // Asks for the points of the ends a little after end and before last, which are read in the
  // order of ends_.
  void prefetch_points(std::uint32_t end, std::uint32_t last) const;
  JoinPoint point_of(std::uint32_t end) const { return lists_->end_point(ends_[end].list, (ends_[end].key & 1) != 0); }
  // The list and the kind of an end, as places_ numbers them.
  std::uint64_t entry_of(std::uint32_t end) const { return 2 * std::uint64_t{ends_[end].list} + (ends_[end].key & 1); }
  std::uint32_t value_of(std::uint32_t end) const { return (ends_[end].key & ~kUsed) >> (kKeyBits - directory_bits_); }
  // The first end of the value of end.
  std::uint32_t first_of_value(std::uint32_t end) const;
  // The first unused end from end on, skipping used ones for good.
  std::uint32_t first_unused(std::uint32_t end);

  const HeldLists* lists_ = nullptr;
  const JoinTolerance* tolerance_ = nullptr;
  double scale_ = 1.0;  // a value times this is in cell sides
  std::uint32_t count_ = 0;
  int directory_bits_ = 1;
  LargeArray<End> ends_;                 // value by value, each by kind, point and list
  LargeArray<std::uint32_t> directory_;  // the first end of each value of the directory's bits
  LargeArray<std::uint32_t> places_;     // where the first and the last point of each list are
};

}  // namespace polydump
