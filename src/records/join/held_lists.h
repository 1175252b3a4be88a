// The point lists that the join holds until the drawing ends, 16 bytes a point and a word a
// list, counted against a budget of memory: a drawing whose lists do not fit fails instead of
// leaving the system without memory. The join's chain finding reads them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/large_memory.h"

namespace polydump {

struct JoinPoint {
  double x, y;
};

// The memory a join may take, in bytes: a budget of its own, as tests set, or a share of half
// of the machine's memory, which every join of the process draws from (drawings converted side
// by side among them) and gets back when its budget ends; the rest is left to the readers and
// the system.
class JoinBudget {
 public:
  explicit JoinBudget(std::uint64_t bytes) : left_(bytes) {}
  /// A budget drawn from half of the machine's memory.
  static JoinBudget machine_half();
  ~JoinBudget();
  JoinBudget(const JoinBudget&) = delete;
  JoinBudget& operator=(const JoinBudget&) = delete;

  /// Takes bytes from what is left; false, taking nothing, when fewer are left.
  bool take(std::uint64_t bytes);

 private:
  JoinBudget(std::uint64_t bytes, std::atomic<std::uint64_t>* pool) : left_(bytes), pool_(pool) {}
  std::uint64_t left_;
  static constexpr std::uint64_t kGrant = std::uint64_t{1} << 20;
  std::atomic<std::uint64_t>* pool_ = nullptr;  // the process's, or none
  std::uint64_t taken_ = 0;
  std::uint64_t granted_ = 0;  // drawn from the pool, taken_ or more
};

// An array that grows block by block, so that it never copies itself or asks for twice its
// size; false instead of an exception when the system refuses a block.
template <class T>
class BlockArray {
 public:
  bool push_back(const T& value) {
    if (size_ % kBlockItems == 0) {
      LargeArray<T> block(kBlockItems);
      if (!block) return false;
      blocks_.push_back(std::move(block));
    }
    (*this)[size_++] = value;
    return true;
  }
  T& operator[](std::uint64_t i) { return blocks_[i / kBlockItems][i % kBlockItems]; }
  const T& operator[](std::uint64_t i) const { return blocks_[i / kBlockItems][i % kBlockItems]; }
  std::uint64_t size() const { return size_; }

 private:
  // 4 MiB a block: two huge pages.
  static constexpr std::uint64_t kBlockItems = (std::uint64_t{4} << 20) / sizeof(T);
  std::vector<LargeArray<T>> blocks_;
  std::uint64_t size_ = 0;
};

class HeldLists {
 public:
  // What a list costs beside its points: its start, and while chains are found its two ends
  // in the index (16 bytes each, 16 more while they are sorted and laid out), their places and
  // their share of the directory (16), whether it is open and used, and a place in a chain.
  static constexpr std::uint64_t kBytesPerList = 104;
  static constexpr std::uint64_t kBytesPerPoint = sizeof(JoinPoint);
  // Lists are numbered in 32 bits in the chains, and each of their ends in the index.
  static constexpr std::uint64_t kMostLists = UINT32_MAX / 2 - 1;

  explicit HeldLists(JoinBudget& budget) : budget_(budget) {}

  /// A list begins; false when it does not fit, and then nothing more is held.
  bool begin_list();
  /// A point of the list begun last; false when it does not fit.
  bool add(JoinPoint point);
  /// Whether a list or a point did not fit.
  bool overflowed() const { return overflowed_; }

  std::uint32_t count() const { return static_cast<std::uint32_t>(starts_.size()); }
  std::uint64_t size(std::uint32_t list) const { return end(list) - starts_[list]; }
  JoinPoint point(std::uint32_t list, std::uint64_t i) const { return points_[starts_[list] + i]; }
  JoinPoint first(std::uint32_t list) const { return points_[starts_[list]]; }
  /// Asks for the memory of a list's first points before they are read.
  void prefetch(std::uint32_t list) const { __builtin_prefetch(&points_[starts_[list]]); }
  JoinPoint last(std::uint32_t list) const { return points_[end(list) - 1]; }
  /// The first point of a list, or its last.
  JoinPoint end_point(std::uint32_t list, bool last_end) const { return last_end ? last(list) : first(list); }
  std::uint64_t points() const { return points_.size(); }

 private:
  std::uint64_t end(std::uint32_t list) const { return list + 1 < starts_.size() ? starts_[list + 1] : points_.size(); }
  bool fail() {
    overflowed_ = true;
    return false;
  }

  JoinBudget& budget_;
  BlockArray<JoinPoint> points_;
  BlockArray<std::uint64_t> starts_;
  bool overflowed_ = false;
};

}  // namespace polydump
