#include "records/join/end_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

namespace polydump {
namespace {

// The cell of a value: its whole number of cell sides, below it, with its place in the cell.
// Scaling by a power of two is exact, so ends that meet a point, whose values differ from its
// own by at most the reach, lie in its cell or in a neighbour within the reach; a value that
// the scaling makes too large is so large that ends meeting it are equal to it.
struct ScaledValue {
  double cell;
  double within;  // from 0 to 1; NaN when the scaling gave an infinity
};

ScaledValue scaled(double value, int exponent) {
  if (exponent == JoinTolerance::kOneCell) return {0.0, 0.5};
  const double scaled = std::ldexp(value, -exponent);
  double cell = std::floor(scaled);
  // A negative value too small for the scaling lies in the cell below 0, not at -0.
  if (cell == 0.0 && value < 0.0) cell = -1.0;
  return {cell + 0.0, scaled - cell};  // -0 is 0
}

std::uint64_t hash(double x, double y) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15 ^ std::bit_cast<std::uint64_t>(y);
  // The finalizer of splitmix64: every bit of the coordinates moves the slot.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EB;
  return h ^ (h >> 31);
}

bool finite(JoinPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

template <class T>
std::unique_ptr<T[]> allocate(std::uint64_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace

bool points_meet(const PrintedPoint& a, JoinPoint b, const JoinTolerance& tolerance) {
  if (!a.is_number()) return false;
  // Equal values are written alike: most ends that meet are equal.
  if (a.at.x == b.x && a.at.y == b.y) return true;
  const PrintedValue x(b.x);
  const PrintedValue y(b.y);
  return x.is_number() && y.is_number() && values_meet(a.x, x, tolerance) && values_meet(a.y, y, tolerance);
}

EndIndex::CellKey EndIndex::cell_of(JoinPoint point) const {
  const int exponent = tolerance_->cell_exponent();
  return {scaled(point.x, exponent).cell, scaled(point.y, exponent).cell};
}

EndIndex::CellSpan EndIndex::span_of(double value) const {
  const ScaledValue at = scaled(value, tolerance_->cell_exponent());
  const double reach = tolerance_->cell_reach();
  return {at.cell, at.within <= reach, at.within >= 1.0 - reach};
}

EndIndex::Cell* EndIndex::slot(CellKey key, bool add) {
  const std::uint64_t h = hash(key.x, key.y);
  for (std::uint64_t at = h & mask_;; at = (at + 1) & mask_) {
    Cell& cell = cells_[at];
    if (cell.first == kFree) {
      if (!add) return nullptr;
      cell.hash = h;
      return &cell;
    }
    if (cell.hash == h) return &cell;
  }
}

bool EndIndex::build(const HeldLists& lists, const std::vector<std::uint8_t>& open, const JoinTolerance& tolerance) {
  lists_ = &lists;
  tolerance_ = &tolerance;
  // Ends with a value that is not a number meet nothing: they are left out.
  const std::uint32_t entry_end = 2 * lists.count();
  const auto indexed = [&](std::uint32_t entry) { return open[entry >> 1] != 0 && finite(end_of(entry)); };
  const auto key_of = [&](std::uint32_t entry) { return cell_of(end_of(entry)); };
  entries_ = 0;
  for (std::uint32_t entry = 0; entry < entry_end; ++entry) entries_ += indexed(entry) ? 1 : 0;
  // At most half the slots in use keeps the probes short.
  const std::uint64_t slots = std::bit_ceil(std::max<std::uint64_t>(16, 2 * std::uint64_t{entries_}));
  mask_ = slots - 1;
  cells_ = allocate<Cell>(slots);
  lists_of_ = allocate<std::uint32_t>(entries_ + 1);
  skip_ = allocate<std::uint32_t>(entries_ + 1);
  groups_ = allocate<std::uint32_t>(entries_ + 1);
  if (!cells_ || !lists_of_ || !skip_ || !groups_) return false;
  std::fill(cells_.get(), cells_.get() + slots, Cell{0, kFree, 0});

  // The ends of each cell counted, given their range of entries in the order of the slots,
  // and placed there in list order.
  for (std::uint32_t entry = 0; entry < entry_end; ++entry) {
    if (!indexed(entry)) continue;
    Cell& cell = *slot(key_of(entry), true);
    cell.first = 0;
    ++cell.end;
  }
  std::uint32_t next = 0;
  for (std::uint64_t at = 0; at < slots; ++at) {
    Cell& cell = cells_[at];
    if (cell.first == kFree) continue;
    const std::uint32_t count = cell.end;
    cell.end = next;
    next += count;
  }
  for (std::uint32_t entry = 0; entry < entry_end; ++entry) {
    if (indexed(entry)) lists_of_[slot(key_of(entry), false)->end++] = entry;
  }

  // Each cell's ends sorted by point, then first points before last points, then by list, and
  // its groups of first (or last) points at one place found; the cells are walked in the
  // order of their entries, so the groups follow it too.
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const JoinPoint p = end_of(a);
    const JoinPoint q = end_of(b);
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    if ((a & 1) != (b & 1)) return (a & 1) < (b & 1);
    return a < b;
  };
  const auto same_group = [&](std::uint32_t a, std::uint32_t b) {
    const JoinPoint p = end_of(a);
    const JoinPoint q = end_of(b);
    return p.x == q.x && p.y == q.y && (a & 1) == (b & 1);
  };
  std::uint32_t group = 0;
  std::uint32_t first = 0;
  for (std::uint64_t at = 0; at < slots; ++at) {
    Cell& cell = cells_[at];
    if (cell.first == kFree) continue;
    const std::uint32_t end = cell.end;
    std::sort(lists_of_.get() + first, lists_of_.get() + end, before);
    cell.first = group;
    for (std::uint32_t entry = first; entry < end; ++entry) {
      if (entry == first || !same_group(lists_of_[entry - 1], lists_of_[entry])) groups_[group++] = entry;
    }
    cell.end = group;
    first = end;
  }
  groups_[group] = entries_;
  for (std::uint32_t entry = 0; entry <= entries_; ++entry) skip_[entry] = entry + 1;
  return true;
}

std::uint32_t EndIndex::first_unused(std::uint32_t entry, const std::vector<std::uint8_t>& used) {
  std::uint32_t root = entry;
  while (root < entries_ && used[lists_of_[root] >> 1] != 0) root = skip_[root];
  while (entry != root) {
    const std::uint32_t next = skip_[entry];
    skip_[entry] = root;
    entry = next;
  }
  return root;
}

MeetingLists EndIndex::first_meeting(const PrintedPoint& point, const std::vector<std::uint8_t>& used) {
  MeetingLists found;
  if (!point.is_number() || entries_ == 0) return found;
  const CellSpan x = span_of(point.at.x);
  const CellSpan y = span_of(point.at.y);
  for (int dx = -1; dx <= 1; ++dx) {
    const double cell_x = x.cell + dx;
    // Beyond 2^53 a neighbour is the cell itself: tried once.
    if (dx != 0 && ((dx < 0 ? !x.below : !x.above) || cell_x == x.cell)) continue;
    for (int dy = -1; dy <= 1; ++dy) {
      const double cell_y = y.cell + dy;
      if (dy != 0 && ((dy < 0 ? !y.below : !y.above) || cell_y == y.cell)) continue;
      const Cell* const cell = slot({cell_x, cell_y}, false);
      if (cell == nullptr) continue;
      // The first and the last points at one place follow each other: tried once together.
      JoinPoint tried{};
      bool meets = false;
      for (std::uint32_t group = cell->first; group < cell->end; ++group) {
        const std::uint32_t entry = lists_of_[groups_[group]];
        std::uint32_t& best = (entry & 1) != 0 ? found.by_last : found.by_first;
        if ((entry >> 1) >= best) continue;
        const JoinPoint end = end_of(entry);
        if (group == cell->first || end.x != tried.x || end.y != tried.y) {
          tried = end;
          meets = points_meet(point, end, *tolerance_);
        }
        if (!meets) continue;
        const std::uint32_t unused = first_unused(groups_[group], used);
        if (unused < groups_[group + 1]) best = std::min(best, lists_of_[unused] >> 1);
      }
    }
  }
  return found;
}

}  // namespace polydump
