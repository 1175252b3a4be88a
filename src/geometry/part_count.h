// How many equal parts a curve is cut into: every arc, circle, ellipse and spline span of the
// world geometry takes its count here, from the angle it turns and the --arc-step.
#pragma once

namespace polydump {

// Parts are never more than this, whatever the step: a full turn in steps of a millionth of a
// turn. It keeps a tiny --arc-step from asking for more points than a file can hold.
inline constexpr int kMaxParts = 1 << 20;

/// n = max(1, ceil(angle / step - 1e-9)), at most kMaxParts: a curve of exactly k steps has k
/// parts, not k + 1 for a rounding of its angle. An angle or step that is no number gives 1,
/// a step of 0 the most.
int part_count(double angle_degrees, double step_degrees);

}  // namespace polydump
