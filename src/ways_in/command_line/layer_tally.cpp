#include "ways_in/command_line/layer_tally.h"

namespace polydump {

bool LayerTally::begin_polyline(std::string_view layer) {
  auto at = layers_.find(layer);
  if (at == layers_.end()) {
    if (overflowed_ || !budget_.take(layer.size())) {
      overflowed_ = true;
      current_ = nullptr;
      return false;
    }
    at = layers_.emplace(layer, RecordCounts{}).first;
  }
  current_ = &at->second;
  ++current_->polylines;
  return true;
}

void LayerTally::vertex(double, double) { ++current_->vertices; }

}  // namespace polydump
