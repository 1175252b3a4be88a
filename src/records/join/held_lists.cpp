#include "records/join/held_lists.h"

#include "platform/memory_size.h"

namespace polydump {

JoinBudget JoinBudget::machine_half() { return JoinBudget(physical_memory() / 2); }

bool HeldLists::begin_list() {
  if (overflowed_) return false;
  if (starts_.size() >= kMostLists || !budget_.take(kBytesPerList)) return fail();
  return starts_.push_back(points_.size()) || fail();
}

bool HeldLists::add(JoinPoint point) {
  if (overflowed_) return false;
  if (!budget_.take(kBytesPerPoint)) return fail();
  return points_.push_back(point) || fail();
}

}  // namespace polydump
