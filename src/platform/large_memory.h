// Memory for the join's large arrays, which it reads at random: on Linux taken in huge pages
// where the system offers them, so that a read at random costs no walk of the page tables and
// filling the array faults once in 2 MiB instead of once in 4 KiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace polydump {

/// bytes of memory, not zeroed; null when the system refuses them.
void* allocate_large(std::size_t bytes);
/// Gives back what allocate_large gave.
void free_large(void* block);
// Bytes of what allocate_large gave.
struct LargeBlock {
  void* start;
  std::size_t bytes;
};
/// Has the system back block with memory now, as the first writes would: a thread of its own
/// can do it while another works, for that one not to wait on the system to find and clear
/// the memory as it writes. Where the system cannot, it does nothing.
void populate_large(LargeBlock block);

// An array of count items of plain data in such memory; empty when the system refuses it.
template <class T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

 public:
  LargeArray() = default;
  explicit LargeArray(std::uint64_t count)
      : items_(count <= SIZE_MAX / sizeof(T) ? static_cast<T*>(allocate_large(count * sizeof(T))) : nullptr),
        count_(items_ != nullptr ? count : 0) {}
  LargeArray(LargeArray&& other) noexcept
      : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  LargeArray& operator=(LargeArray&& other) noexcept {
    std::swap(items_, other.items_);
    std::swap(count_, other.count_);
    return *this;
  }
  ~LargeArray() { free_large(items_); }

  explicit operator bool() const { return items_ != nullptr; }
  T* get() const { return items_; }
  T& operator[](std::uint64_t i) const { return items_[i]; }
  /// The items' memory.
  LargeBlock block() const { return {items_, static_cast<std::size_t>(count_ * sizeof(T))}; }

 private:
  T* items_ = nullptr;
  std::uint64_t count_ = 0;
};

}  // namespace polydump
