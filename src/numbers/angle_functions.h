// The arc tangent, sine and cosine that the world geometry's arcs and turned blocks need,
// computed here by short series: the C library's versions read tables of some 300 KiB, which
// would take a conversion past its 4 MiB of resident memory.
#pragma once

namespace polydump {

/// atan(x) in radians, for any x; a not-a-number gives a not-a-number.
double arc_tangent(double x);

/// The angle of the point (x, y) from the x axis in radians, in [-pi, pi]: atan2(y, x), with
/// 0 for the origin and pi for a negative x and a y of -0; a not-a-number gives one.
double arc_tangent2(double y, double x);

struct SineCosine {
  double sine, cosine;
};

/// The sine and cosine of an angle in radians, within a few units of the last place for
/// angles of a few turns, less precise beyond; past a million turns, or for an angle that is
/// not finite, not-a-numbers.
SineCosine sine_cosine(double radians);

}  // namespace polydump
