/*
 * Hands each call on to the wrapped output, notes a polyline's layer only when it differs from the
 * previous polyline's, and follows each header variable's encoding.
 */
#include "ways_in/command_line/layer_noting.h"

namespace polydump {

bool LayerNoting::begin_polyline(std::string_view layer, PathKind kind) {
  if (layer != last_) {
    layers_.note(layer);
    last_ = layer;
  }
  return records_.begin_polyline(layer, kind);
}

void LayerNoting::encoding_variable(std::string_view variable, std::string_view value) {
  encoding_.take(variable, value);
  layers_.set_encoding(encoding_.current());
  records_.encoding_variable(variable, value);
}

}  // namespace polydump
