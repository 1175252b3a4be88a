// Which polylines go into a point list, by the name of their layer. The record output asks it
// for each polyline; the command line answers with the layer code as typed, matched with the
// drawing's names in their encoding.
#pragma once

#include <string_view>

namespace polydump {

class LayerChoice {
 public:
  virtual ~LayerChoice() = default;
  /// Whether the polylines of the layer named layer, its bytes as the drawing holds them, are
  /// taken.
  virtual bool takes(std::string_view layer) = 0;
};

}  // namespace polydump
