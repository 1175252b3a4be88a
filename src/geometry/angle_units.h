// Degrees, as drawings store angles and --arc-step takes them, and radians, as the sines and
// cosines take them: the factors between them and a whole turn, for every curve of the geometry.
#pragma once

#include <numbers>

namespace polydump {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kTurnRadians = 2.0 * std::numbers::pi;

}  // namespace polydump
