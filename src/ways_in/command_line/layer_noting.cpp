#include "ways_in/command_line/layer_noting.h"

namespace polydump {

bool LayerNoting::begin_polyline(std::string_view layer) {
  if (layer != last_) {
    layers_.note(layer);
    last_ = layer;
  }
  return records_.begin_polyline(layer);
}

}  // namespace polydump
