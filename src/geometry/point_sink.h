// Where the points of a curve go as they are worked out, one by one and in order, in the
// curve's own coordinates: the world geometry draws them at once or keeps them in a block.
#pragma once

#include "geometry/placement.h"

namespace polydump {

class PointSink {
 public:
  virtual ~PointSink() = default;
  virtual void point(const Vector3& point) = 0;
};

}  // namespace polydump
