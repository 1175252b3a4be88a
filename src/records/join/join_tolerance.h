// When two ends of point lists meet: their values, as the point list writes them (six
// decimals), read as whole numbers of millionths, differ by at most K in x and in y. K is the
// tolerance D of --join-tolerance times 10^6, D read as a decimal, a half rounded up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace polydump {

class JoinTolerance {
 public:
  /// The default, D = 0.000001: ends one millionth apart meet.
  JoinTolerance() : JoinTolerance("1") {}

  /// The tolerance of D, written [+-]? (digits ("." digits?)? | "." digits) ([eE] [+-]? digits)?;
  /// nothing for any other text and for a negative D (-0 is 0).
  static std::optional<JoinTolerance> from_text(std::string_view d);

  /// K's decimal digits, without leading zeros: "0" for 0. A K beyond any distance between
  /// two doubles' millionths is kept as 10^kMostDigits, which means the same.
  const std::string& digits() const { return digits_; }
  /// K, or UINT64_MAX for any larger K.
  std::uint64_t small() const { return small_; }
  /// The side of the cells that the ends' index sorts ends into, as a power of two in
  /// drawing units: the least one above kCellReaches times the reach, (K + 1) millionths, the
  /// farthest two values that meet can lie apart. kOneCell when all ends go into one cell.
  int cell_exponent() const { return cell_exponent_; }
  /// The reach as a share of the side, a little more, at most 1 / kCellReaches: a point
  /// nearer a cell's edge than this has ends that meet it in the neighbour there too.
  double cell_reach() const { return cell_reach_; }
  /// The reach in drawing units, a little more: two values further apart than this never
  /// meet. Infinite when K is beyond the doubles.
  double reach() const { return reach_; }
  static constexpr int kOneCell = 1001;
  // Cells of eight reaches: a point needs its neighbours only when near an edge, and most
  // points are not.
  static constexpr double kCellReaches = 8.0;

  // The millionths of two doubles differ by less than 4 x 10^314: 330 digits cover that.
  static constexpr std::size_t kMostDigits = 330;

 private:
  explicit JoinTolerance(std::string digits);
  std::string digits_;
  std::uint64_t small_ = 0;
  int cell_exponent_ = 0;
  double cell_reach_ = 0.0;
  double reach_ = 0.0;
};

}  // namespace polydump
