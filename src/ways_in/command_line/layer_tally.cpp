#include "ways_in/command_line/layer_tally.h"

#include <optional>

#include "records/record_codes.h"

namespace polydump {
namespace {

// Counts the joined lists of a layer.
class JoinedCounts : public JoinedOutput {
 public:
  void begin_list() override { ++counts.polylines; }
  void point(JoinPoint) override { ++counts.vertices; }
  RecordCounts counts;
};

}  // namespace

void LayerTally::join(const JoinTolerance& tolerance, JoinBudget& budget) {
  join_tolerance_ = tolerance;
  join_budget_ = &budget;
}

bool LayerTally::settle_joins() {
  for (auto& [layer, join] : joins_) {
    JoinedCounts joined;
    if (!join->finish(joined)) return false;
    layers_[layer] = joined.counts;
    join.reset();
  }
  joins_.clear();
  return true;
}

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
  if (join_tolerance_) {
    std::unique_ptr<RecordJoin>& join = joins_[std::string(layer)];
    if (!join) join = std::make_unique<RecordJoin>(*join_tolerance_, *join_budget_);
    current_join_ = join.get();
    current_join_->take(kRecordPolyline, 0.0, 0.0);
  }
  return true;
}

void LayerTally::vertex(double x, double y) {
  ++current_->vertices;
  if (current_join_ != nullptr) current_join_->take(kRecordVertex, x, y);
}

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
