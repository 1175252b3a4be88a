#include "ways_in/command_line/layer_tally.h"

#include <optional>

namespace polydump {

bool LayerTally::begin_polyline(std::string_view layer, PathKind) {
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

void LayerTally::add(LayerTally& piece) {
  // The budget counts each layer once, wherever it was met first: a piece that overflowed
  // its own overflows the drawing's.
  overflowed_ = overflowed_ || piece.overflowed_;
  for (const auto& [layer, counts] : piece.layers_) {
    auto at = layers_.find(layer);
    if (at == layers_.end()) {
      if (overflowed_ || !budget_.take(layer.size())) {
        overflowed_ = true;
        continue;
      }
      at = layers_.emplace(layer, RecordCounts{}).first;
    }
    at->second.polylines += counts.polylines;
    at->second.vertices += counts.vertices;
  }
  // The polyline being counted goes on in the piece: its layer stays, counted from nothing.
  std::optional<std::string> current;
  for (const auto& [layer, counts] : piece.layers_) {
    if (&counts == piece.current_) current = layer;
  }
  piece.layers_.clear();
  piece.budget_ = {};
  piece.overflowed_ = false;
  piece.current_ = nullptr;
  if (current) {
    piece.budget_.take(current->size());
    piece.current_ = &piece.layers_.emplace(std::move(*current), RecordCounts{}).first->second;
  }
}

}  // namespace polydump
