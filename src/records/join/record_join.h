// The join as a stage of the records: the record writer hands it the records of the point
// lists (7, then 1 and 0) of whichever reader, one pass or pieces, and writes what it gives
// back when the drawing ends, the lists chained by list_chains.h.
#pragma once

#include <cstdint>

#include "records/join/held_lists.h"
#include "records/join/join_tolerance.h"
#include "records/join/list_chains.h"

namespace polydump {

class RecordJoin {
 public:
  /// Holds the lists within budget, which may be shared with other joins and outlives them.
  RecordJoin(const JoinTolerance& tolerance, JoinBudget& budget) : tolerance_(tolerance), lists_(budget) {}

  /// Takes a record 7, 1 or 0 and holds it; false for any other code, which is not the join's.
  bool take(int code, double first, double second);
  /// Whether the lists held went beyond the budget or the system's memory: then the point
  /// list cannot be written.
  bool overflowed() const { return lists_.overflowed(); }
  /// The lists taken.
  std::uint64_t lists_taken() const { return lists_taken_; }
  /// The lists held so far, chained, to output; false when they could not be.
  bool finish(JoinedOutput& output) const { return !overflowed() && write_chained(lists_, tolerance_, output); }

 private:
  JoinTolerance tolerance_;
  HeldLists lists_;
  std::uint64_t lists_taken_ = 0;
  bool in_list_ = false;
};

}  // namespace polydump
