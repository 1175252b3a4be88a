/*
 * Counts polylines and vertices by layer within a LayerListBudget. With join set, each layer also
 * feeds its own RecordJoin, and settle_joins replaces that layer's plain counts with the joined
 * ones. counts_of makes each layer's entry, and from the first layer the budget refuses onward it
 * refuses every new layer.
 */
#include "ways_in/command_line/layer_tally.h"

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
    // The joined counts overwrite the plain ones that begin_polyline and vertex made for this
    // layer.
    layers_[layer] = joined.counts;
    // Frees a layer's held point lists as soon as they are counted, before the next layer is
    // finished.
    join.reset();
  }
  joins_.clear();
  return true;
}

RecordCounts* LayerTally::counts_of(std::string_view layer) {
  auto at = layers_.find(layer);
  if (at != layers_.end()) return &at->second;
  // overflowed_ stays set, so a short name met after a refused long one is refused too; the list
  // lacks every layer from the first refusal on.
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
  if (join_tolerance_) {
    // One join per layer, made on the layer's first polyline, so runs of one layer that are split
    // by other layers still join with each other.
    std::unique_ptr<RecordJoin>& join = joins_[std::string(layer)];
    if (!join) join = std::make_unique<RecordJoin>(*join_tolerance_, *join_budget_);
    current_join_ = join.get();
    // Marks the start of a new point list in the layer's join.
    current_join_->take(kRecordPolyline, 0.0, 0.0);
  }
  return true;
}

void LayerTally::vertex(double x, double y) {
  ++current_->vertices;
  if (current_join_ != nullptr) current_join_->take(kRecordVertex, x, y);
}

void LayerTally::gathered_layer(std::string_view layer, const RecordCounts& met) {
  RecordCounts* const counts = counts_of(layer);
  if (counts == nullptr) return;
  // Adds a piece's counts to whatever this layer already holds, so the counts of a layer met in
  // several pieces are summed.
  counts->polylines += met.polylines;
  counts->vertices += met.vertices;
}

}  // namespace polydump
