/*
 * Counts the memory of held point lists against a budget. A budget takes bytes from its own limit;
 * when it shares the process-wide pool, it draws at least a MiB at a time and gives the whole
 * grant back when it is destroyed. HeldLists charges each list and point before storing it, and
 * after the first refusal it refuses everything.
 */
#include "records/join/held_lists.h"

#include <algorithm>

#include "platform/memory_size.h"

namespace polydump {

JoinBudget JoinBudget::machine_half() {
  static std::atomic<std::uint64_t> pool{physical_memory() / 2};
  return JoinBudget(UINT64_MAX, &pool);
}

JoinBudget::~JoinBudget() {
  if (pool_ != nullptr) pool_->fetch_add(granted_);
}

bool JoinBudget::take(std::uint64_t bytes) {
  if (bytes > left_) return false;
  if (pool_ != nullptr && taken_ + bytes > granted_) {
    // The pool is drawn from a MiB at a time, not for every point.
    const std::uint64_t grant = std::max(bytes, kGrant);
    std::uint64_t pooled = pool_->load();
    // A failed exchange reloads pooled with the pool's current amount, so the check above runs
    // again against that amount.
    do {
      if (pooled < grant) return false;
    } while (!pool_->compare_exchange_weak(pooled, pooled - grant));
    granted_ += grant;
  }
  left_ -= bytes;
  taken_ += bytes;
  return true;
}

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
