/*
 * Starts a polyline only on a whole layer: on the output without world geometry, else on the world
 * geometry.
 */
#include "readers/entities/polyline_target.h"

namespace polydump {

bool PolylineTarget::begin(bool model_space, const PolylineShape& shape, bool shape_follows) {
  if (!layer_.whole()) return false;
  if (world_ == nullptr) return output_.begin_polyline(layer_.drawn_on());
  return world_->begin_polyline(layer_.drawn_on(), model_space, shape, shape_follows);
}

}  // namespace polydump
