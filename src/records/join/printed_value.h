// A value as the point list writes it, seen as a whole number of millionths: the join tells
// whether two ends meet from these, exactly at any size, so that a reader of the file can
// check every join from what the file says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbers/value_format.h"
#include "records/join/join_tolerance.h"

namespace polydump {

class PrintedValue {
 public:
  /// The value as format_value writes it.
  explicit PrintedValue(double value);

  /// False for +INF, -INF, +NAN and -NAN, which meet nothing.
  bool is_number() const { return number_; }
  /// Whether a "-" is written: never for a value written as zero.
  bool negative() const { return negative_; }
  /// The millionths' digits, without leading zeros: "0" for zero.
  std::string_view digits() const { return {digits_ + first_digit_, digit_count_}; }
  /// The millionths with their sign, when they have at most 18 digits (below 10^12 units).
  bool narrow() const { return digit_count_ <= kNarrowDigits; }
  std::int64_t millionths() const { return millionths_; }

 private:
  static constexpr std::size_t kNarrowDigits = 18;
  bool number_ = false;
  bool negative_ = false;
  char digits_[kMaxValueChars];
  std::size_t first_digit_ = 0;
  std::size_t digit_count_ = 0;
  std::int64_t millionths_ = 0;
};

/// Whether the millionths of two numbers differ by at most tolerance's K.
bool values_meet(const PrintedValue& a, const PrintedValue& b, const JoinTolerance& tolerance);

/// Whether two doubles are written alike.
bool written_alike(double a, double b);

}  // namespace polydump
