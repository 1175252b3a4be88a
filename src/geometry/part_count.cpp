#include "geometry/part_count.h"

namespace polydump {

int part_count(double angle_degrees, double step_degrees) {
  const double steps = angle_degrees / step_degrees - 1e-9;
  // Written so that a step that is no number, or none at all, gives one part or the most.
  if (!(steps > 1.0)) return 1;
  if (steps >= kMaxParts) return kMaxParts;
  // Rounded up without the C library's ceil, which would read its own page of the library.
  int parts = static_cast<int>(steps);
  if (parts < steps) ++parts;
  return parts;
}

}  // namespace polydump
