#include "records/join/end_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <thread>
#include <utility>

namespace polydump {
namespace {

std::uint64_t hash(double cell_x, double cell_y) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(cell_x) * 0x9E3779B97F4A7C15 ^ std::bit_cast<std::uint64_t>(cell_y);
  // The finalizer of splitmix64: every bit of the coordinates moves the top bits.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EB;
  return h ^ (h >> 31);
}

bool finite(JoinPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Sorts count ends by bits bits of their keys from bit low up, keeping the order of ends that
// share them, in passes of at most eleven bits between ends and scratch; ends holds the result.
template <class End>
void radix_sort(LargeArray<End>& ends, LargeArray<End>& scratch, std::uint32_t count, int low, int bits) {
  constexpr int kMostDigitBits = 11;
  const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
  const int digit_bits = (bits + passes - 1) / passes;
  const std::uint32_t digits = std::uint32_t{1} << digit_bits;
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(passes) * digits);
  for (std::uint32_t i = 0; i < count; ++i) {
    for (int pass = 0; pass < passes; ++pass) ++counts[pass * digits + ((ends[i].key >> (low + pass * digit_bits)) & (digits - 1))];
  }
  for (int pass = 0; pass < passes; ++pass) {
    std::uint32_t* const at = counts.data() + static_cast<std::size_t>(pass) * digits;
    const int shift = low + pass * digit_bits;
    // A digit that all keys share leaves the order as it is.
    if (at[(ends[0].key >> shift) & (digits - 1)] == count) continue;
    std::uint32_t next = 0;
    for (std::uint32_t digit = 0; digit < digits; ++digit) next += std::exchange(at[digit], next);
    for (std::uint32_t i = 0; i < count; ++i) scratch[at[(ends[i].key >> shift) & (digits - 1)]++] = ends[i];
    std::swap(ends, scratch);
  }
}

bool same_point(JoinPoint a, JoinPoint b) { return a.x == b.x && a.y == b.y; }

// Where count ends in runs of one value are cut in two halves, to be worked on side by side:
// the first end near the middle whose value is not that of the end before, as
// same_as_before(end) tells.
template <class SameAsBefore>
std::uint32_t middle_value_start(std::uint32_t count, SameAsBefore same_as_before) {
  std::uint32_t middle = count / 2;
  while (middle > 0 && middle < count && same_as_before(middle)) ++middle;
  return middle;
}

}  // namespace

bool PrintedPoint::is_number() const { return std::isfinite(at.x) && std::isfinite(at.y); }

const PrintedValue& PrintedPoint::x() const {
  if (!x_) x_.emplace(at.x);
  return *x_;
}

const PrintedValue& PrintedPoint::y() const {
  if (!y_) y_.emplace(at.y);
  return *y_;
}

bool points_meet(const PrintedPoint& a, JoinPoint b, const JoinTolerance& tolerance) {
  if (!a.is_number()) return false;
  // Equal values are written alike: most ends that meet are equal.
  if (a.at.x == b.x && a.at.y == b.y) return true;
  // Values further apart than the reach never meet; this takes in infinities, not NaN.
  if (std::abs(a.at.x - b.x) > tolerance.reach() || std::abs(a.at.y - b.y) > tolerance.reach()) return false;
  const PrintedValue x(b.x);
  const PrintedValue y(b.y);
  return x.is_number() && y.is_number() && values_meet(a.x(), x, tolerance) && values_meet(a.y(), y, tolerance);
}

// The cell of a value: its whole number of cell sides, below it, with its place in the cell.
// The cells are laid half a side off the powers of two, so that round values, as a drawing
// snapped to a grid has, lie in the middle of a cell and need no neighbour. Scaling by a power
// of two and adding the half are exact below 2^52 sides, so ends that meet a point, whose
// values differ from its own by at most the reach, lie in its cell or in a neighbour within
// the reach; above, doubles lie a side or more apart, and only equal values meet.
EndIndex::CellSpan EndIndex::span_of(double value) const {
  if (tolerance_->cell_exponent() == JoinTolerance::kOneCell) return {0.0, false, false};
  const double scaled = value * scale_ + 0.5;
  const double cell = std::floor(scaled);
  const double within = scaled - cell;  // NaN when the scaling gave an infinity
  const double reach = tolerance_->cell_reach();
  return {cell, within <= reach, within >= 1.0 - reach};
}

std::uint32_t EndIndex::key_of(double cell_x, double cell_y) const {
  return static_cast<std::uint32_t>(hash(cell_x, cell_y) >> 34) << 1;
}

bool EndIndex::build(const HeldLists& lists, const std::vector<std::uint8_t>& open, const JoinTolerance& tolerance) {
  lists_ = &lists;
  tolerance_ = &tolerance;
  // A power of two from 2^-1000 to 2^16, normal, so that multiplying by it is exact.
  scale_ = tolerance.cell_exponent() == JoinTolerance::kOneCell ? 1.0 : std::ldexp(1.0, -tolerance.cell_exponent());
  // Ends with a value that is not a number meet nothing: they are left out.
  count_ = 0;
  for (std::uint32_t list = 0; list < lists.count(); ++list) {
    if (open[list] != 0) count_ += (finite(lists.first(list)) ? 1 : 0) + (finite(lists.last(list)) ? 1 : 0);
  }
  if (count_ == 0) return true;
  // One to two ends a value of the directory.
  directory_bits_ = std::clamp(static_cast<int>(std::bit_width(count_)) - 1, 1, kKeyBits - 1);
  LargeArray<SortedEnd> sorted(count_);
  LargeArray<SortedEnd> scratch(count_);
  places_ = LargeArray<std::uint32_t>(2 * std::uint64_t{lists.count()});
  directory_ = LargeArray<std::uint32_t>(std::uint64_t{1} << directory_bits_);
  ends_ = LargeArray<End>(count_);
  if (!sorted || !scratch || !places_ || !directory_ || !ends_) return false;
  // The memory is backed beside the first steps, in the order they need it: the system takes
  // about as long to find and clear it as they take to fill it.
  std::jthread backing([blocks = std::array{sorted.block(), scratch.block(), places_.block(), directory_.block(),
                                            ends_.block()}] {
    for (const LargeBlock& block : blocks) populate_large(block);
  });
  std::uint32_t at = 0;
  for (std::uint32_t list = 0; list < lists.count(); ++list) {
    if (open[list] == 0) continue;
    for (std::uint32_t kind = 0; kind < 2; ++kind) {
      const JoinPoint end = lists.end_point(list, kind != 0);
      if (finite(end)) sorted[at++] = {key_of(span_of(end.x).cell, span_of(end.y).cell) | kind, list};
    }
  }
  radix_sort(sorted, scratch, count_, kKeyBits - directory_bits_, directory_bits_);
  lay_out(sorted);
  backing.join();
  scratch = LargeArray<SortedEnd>();
  group_ends();
  return true;
}

void EndIndex::lay_out(const LargeArray<SortedEnd>& sorted) {
  const std::uint64_t entries = 2 * std::uint64_t{lists_->count()};
  const std::uint32_t values = std::uint32_t{1} << directory_bits_;
  const auto entry = [](SortedEnd end) { return 2 * std::uint64_t{end.list} + (end.key & 1); };
  const auto value = [this](SortedEnd end) { return end.key >> (kKeyBits - directory_bits_); };
  // Each value's ends, in list order from the sort, known by the first of them in list order;
  // counted when that is in the first half of the lists, whose values come first.
  const std::uint64_t half = entries / 2;
  const auto mark_values = [&](std::uint32_t from, std::uint32_t to) {
    std::uint32_t first_half = 0;
    for (std::uint32_t first = from, end = from; first < to; first = end) {
      std::uint64_t least = entry(sorted[first]);
      for (end = first + 1; end < to && value(sorted[end]) == value(sorted[first]); ++end) {
        least = std::min(least, entry(sorted[end]));
      }
      places_[least] = first;
      if (least < half) first_half += end - first;
    }
    return first_half;
  };
  // The values laid out in the order of their first ends, so that the ends of lists near each
  // other in the file lie near each other in the index.
  const auto lay_values = [&](std::uint64_t from, std::uint64_t to, std::uint32_t out) {
    for (std::uint64_t at = from; at < to; ++at) {
      // The sorted ends are read at random: asked for a little ahead.
      if (at + kAhead < to && places_[at + kAhead] != kNoPlace) __builtin_prefetch(&sorted[places_[at + kAhead]]);
      const std::uint32_t first = places_[at];
      if (first == kNoPlace) continue;
      const std::uint32_t first_value = value(sorted[first]);
      directory_[first_value] = out;
      for (std::uint32_t end = first; end < count_ && value(sorted[end]) == first_value; ++end) {
        ends_[out++] = {sorted[end].key, sorted[end].list, 0, 0};
      }
    }
  };
  std::fill(places_.get(), places_.get() + entries, kNoPlace);
  std::fill(directory_.get(), directory_.get() + values, kNoPlace);
  // Each step in two halves side by side.
  const std::uint32_t middle =
      middle_value_start(count_, [&](std::uint32_t end) { return value(sorted[end]) == value(sorted[end - 1]); });
  std::uint32_t first_half = 0;
  {
    std::uint32_t second_part = 0;
    std::jthread second([&] { second_part = mark_values(middle, count_); });
    first_half = mark_values(0, middle);
    second.join();
    first_half += second_part;
  }
  const std::jthread second([&] { lay_values(half, entries, first_half); });
  lay_values(0, half, 0);
}

void EndIndex::prefetch_points(std::uint32_t end, std::uint32_t last) const {
  // Only the points of ends that share their key with a neighbour are compared; the others'
  // lists lie anywhere, and asking for them would wait on where they start.
  const std::uint32_t ahead = end + kAhead;
  if (ahead + 1 >= last) return;
  if (ends_[ahead].key == ends_[ahead - 1].key || ends_[ahead].key == ends_[ahead + 1].key) {
    lists_->prefetch(ends_[ahead].list);
  }
}

void EndIndex::group_ends() {
  // Values are grouped apart from each other.
  const std::uint32_t middle =
      middle_value_start(count_, [this](std::uint32_t end) { return value_of(end) == value_of(end - 1); });
  const std::jthread second([this, middle] { group_ends(middle, count_); });
  group_ends(0, middle);
}

void EndIndex::group_ends(std::uint32_t first, std::uint32_t last) {
  // Each value's ends put in order of kind, point and list, now that their lists' points lie
  // near each other; each group of one kind at one place knows its end.
  const auto before = [this](const End& a, const End& b) {
    if (a.key != b.key) return a.key < b.key;
    const JoinPoint p = lists_->end_point(a.list, (a.key & 1) != 0);
    const JoinPoint q = lists_->end_point(b.list, (b.key & 1) != 0);
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    return a.list < b.list;
  };
  for (std::uint32_t value = first, end = first; value < last; value = end) {
    prefetch_points(value, last);
    for (end = value + 1; end < last && value_of(end) == value_of(value);) ++end;
    if (end - value > 1) std::sort(ends_.get() + value, ends_.get() + end, before);
  }
  std::uint32_t group = first;
  for (std::uint32_t end = first; end < last; ++end) {
    prefetch_points(end, last);
    places_[entry_of(end)] = end;
    ends_[end].skip = end + 1;
    if (end > first && (ends_[end].key != ends_[group].key || !same_point(point_of(end), point_of(group)))) {
      ends_[group].group_end = end;
      group = end;
    }
  }
  if (last > first) ends_[group].group_end = last;
}

void EndIndex::use(std::uint32_t list) {
  if (count_ == 0) return;
  for (std::uint64_t entry = 2 * std::uint64_t{list}; entry < 2 * std::uint64_t{list} + 2; ++entry) {
    if (places_[entry] != kNoPlace) ends_[places_[entry]].key |= kUsed;
  }
}

void EndIndex::prefetch(std::uint32_t list) const {
  if (count_ == 0) return;
  for (std::uint64_t entry = 2 * std::uint64_t{list}; entry < 2 * std::uint64_t{list} + 2; ++entry) {
    if (places_[entry] != kNoPlace) __builtin_prefetch(&ends_[places_[entry]]);
  }
}

std::uint32_t EndIndex::first_unused(std::uint32_t end) {
  std::uint32_t root = end;
  while (root < count_ && (ends_[root].key & kUsed) != 0) root = ends_[root].skip;
  while (end != root) {
    const std::uint32_t next = ends_[end].skip;
    ends_[end].skip = root;
    end = next;
  }
  return root;
}

std::uint32_t EndIndex::first_of_value(std::uint32_t end) const {
  // Most values hold an end or two: a few steps back are cheaper than the directory.
  constexpr int kStepsBack = 8;
  const std::uint32_t value = value_of(end);
  for (int step = 0; step < kStepsBack; ++step, --end) {
    if (end == 0 || value_of(end - 1) != value) return end;
  }
  return directory_[value];
}

MeetingLists EndIndex::first_meeting(std::uint32_t list, bool last_end) {
  MeetingLists found;
  const std::uint32_t own = count_ == 0 ? kNoPlace : places_[2 * std::uint64_t{list} + (last_end ? 1 : 0)];
  // An end left out of the index has a value that is not a number: it meets nothing.
  if (own == kNoPlace) return found;
  const PrintedPoint point(point_of(own));
  const CellSpan x = span_of(point.at.x);
  const CellSpan y = span_of(point.at.y);
  // The first ends of the cells to look in: the point's own from its place, the neighbours'
  // from the directory, asked for at once.
  std::uint32_t keys[4];
  std::uint32_t values[4];
  std::uint32_t firsts[4];
  int cells = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    const double cell_x = x.cell + dx;
    // Beyond 2^53 a neighbour is the cell itself: tried once.
    if (dx != 0 && ((dx < 0 ? !x.below : !x.above) || cell_x == x.cell)) continue;
    for (int dy = -1; dy <= 1; ++dy) {
      const double cell_y = y.cell + dy;
      if (dy != 0 && ((dy < 0 ? !y.below : !y.above) || cell_y == y.cell)) continue;
      keys[cells] = key_of(cell_x, cell_y);
      values[cells] = keys[cells] >> (kKeyBits - directory_bits_);
      if (dx != 0 || dy != 0) __builtin_prefetch(&directory_[values[cells]]);
      ++cells;
    }
  }
  for (int cell = 0; cell < cells; ++cell) {
    firsts[cell] = values[cell] == value_of(own) ? first_of_value(own) : directory_[values[cell]];
  }
  // The first and the last points at one place are tried once together.
  JoinPoint tried{};
  bool any_tried = false;
  bool meets = false;
  for (int cell = 0; cell < cells; ++cell) {
    if (firsts[cell] == kNoPlace) continue;
    for (std::uint32_t end = firsts[cell]; end < count_ && value_of(end) == values[cell]; end = ends_[end].group_end) {
      // Another cell of the value, told apart by the rest of its key.
      if ((ends_[end].key & ~(kUsed | 1)) != keys[cell]) continue;
      std::uint32_t& best = (ends_[end].key & 1) != 0 ? found.by_last : found.by_first;
      if (ends_[end].list >= best) continue;
      const JoinPoint at = point_of(end);
      if (!any_tried || !same_point(at, tried)) {
        tried = at;
        any_tried = true;
        meets = points_meet(point, at, *tolerance_);
      }
      if (!meets) continue;
      const std::uint32_t unused = first_unused(end);
      if (unused < ends_[end].group_end) best = std::min(best, ends_[unused].list);
    }
  }
  return found;
}

}  // namespace polydump
