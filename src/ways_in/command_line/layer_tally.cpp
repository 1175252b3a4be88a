#include "ways_in/command_line/layer_tally.h"

namespace polydump {

RecordCounts* LayerTally::counts_of(std::string_view layer) {
  auto at = layers_.find(layer);
  if (at != layers_.end()) return &at->second;
  if (overflowed_ || !budget_.take(layer.size())) {
    overflowed_ = true;
    return nullptr;
  }
  return &layers_.emplace(layer, RecordCounts{}).first->second;
}

bool LayerTally::begin_polyline(std::string_view layer, PathKind) {
  current_ = counts_of(layer);
  if (current_ == nullptr) return false;
  ++current_->polylines;
  return true;
}

void LayerTally::vertex(double, double) { ++current_->vertices; }

void LayerTally::gathered_layer(std::string_view layer, const RecordCounts& met) {
  RecordCounts* const counts = counts_of(layer);
  if (counts == nullptr) return;
  counts->polylines += met.polylines;
  counts->vertices += met.vertices;
}

}  // namespace polydump
