#include "records/join/list_chains.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "records/join/end_index.h"
#include "records/join/printed_value.h"

namespace polydump {
namespace {

// A list in a chain, in the direction the chain takes it; the vertex it shares with the chain
// as it was is left out, at its start when it was appended, at its end when prepended.
struct Segment {
  std::uint32_t list;
  bool reversed;
  bool drop_first;
  bool drop_last;
};

class Chaining {
 public:
  Chaining(const HeldLists& lists, const JoinTolerance& tolerance, JoinedOutput& output)
      : lists_(lists), tolerance_(tolerance), output_(output), open_(lists.count()), used_(lists.count()) {}

  bool run() {
    for (std::uint32_t list = 0; list < lists_.count(); ++list) open_[list] = is_open(list) ? 1 : 0;
    if (!ends_.build(lists_, open_, tolerance_)) return false;
    for (std::uint32_t list = 0; list < lists_.count(); ++list) {
      // Most chains are of lists near each other in the file: the memory of those a little
      // further on is asked for while this one is found.
      if (list + kAhead < lists_.count()) {
        lists_.prefetch(list + kAhead);
        ends_.prefetch(list + kAhead);
      }
      if (open_[list] == 0) {
        write_chain(std::array<Segment, 1>{{{list, false, false, false}}}, false);
      } else if (used_[list] == 0) {
        chain_from(list);
        write_chain(chain_, ends_meet());
      }
    }
    return true;
  }

 private:
  bool is_open(std::uint32_t list) const {
    if (lists_.size(list) < 2) return false;
    const JoinPoint first = lists_.first(list);
    const JoinPoint last = lists_.last(list);
    return !(written_alike(first.x, last.x) && written_alike(first.y, last.y));
  }

  bool ends_meet() const {
    return points_meet(PrintedPoint(lists_.end_point(tail_.list, tail_.last)), lists_.end_point(head_.list, head_.last),
                       tolerance_);
  }

  void use(std::uint32_t list) {
    used_[list] = 1;
    ends_.use(list);
  }

  // Finds the chain that list starts, in chain_.
  void chain_from(std::uint32_t list) {
    use(list);
    chain_.clear();
    chain_.push_back({list, false, false, false});
    head_ = {list, false};
    tail_ = {list, true};
    while (!ends_meet()) {
      const MeetingLists meeting = ends_.first_meeting(tail_.list, tail_.last);
      const bool reversed = meeting.by_first == kNoList;
      const std::uint32_t next = reversed ? meeting.by_last : meeting.by_first;
      if (next == kNoList) break;
      use(next);
      chain_.push_back({next, reversed, true, false});
      tail_ = {next, !reversed};
    }
    while (!ends_meet()) {
      const MeetingLists meeting = ends_.first_meeting(head_.list, head_.last);
      const bool reversed = meeting.by_last == kNoList;
      const std::uint32_t next = reversed ? meeting.by_first : meeting.by_last;
      if (next == kNoList) break;
      use(next);
      chain_.push_front({next, reversed, false, true});
      head_ = {next, reversed};
    }
  }

  // Writes the segments as one list; when closed, its last point is its first.
  template <class Segments>
  void write_chain(const Segments& chain, bool closed) {
    output_.begin_list();
    bool held = false;  // the last point is written once the next one comes
    JoinPoint last{};
    JoinPoint first{};
    bool any = false;
    for (const Segment& segment : chain) {
      const std::uint64_t size = lists_.size(segment.list);
      for (std::uint64_t k = 0; k < size; ++k) {
        if ((k == 0 && segment.drop_first) || (k + 1 == size && segment.drop_last)) continue;
        const JoinPoint point = lists_.point(segment.list, segment.reversed ? size - 1 - k : k);
        if (!any) first = point;
        any = true;
        if (held) output_.point(last);
        last = point;
        held = true;
      }
    }
    if (held) output_.point(closed ? first : last);
  }

  static constexpr std::uint32_t kAhead = 16;
  const HeldLists& lists_;
  const JoinTolerance& tolerance_;
  JoinedOutput& output_;
  std::vector<std::uint8_t> open_;
  std::vector<std::uint8_t> used_;
  EndIndex ends_;
  std::deque<Segment> chain_;  // the chain being found, its memory kept from one to the next
  // A list's first point, or its last.
  struct ListEnd {
    std::uint32_t list;
    bool last;
  };
  ListEnd head_{};  // the chain's first point, as written
  ListEnd tail_{};  // the chain's last point, as written
};

}  // namespace

bool write_chained(const HeldLists& lists, const JoinTolerance& tolerance, JoinedOutput& output) {
  return Chaining(lists, tolerance, output).run();
}

}  // namespace polydump
