/*
 * Gathers one piece's output into a bounded PieceChunk. Records are formatted only when the
 * drawing gives a choice; besides, it keeps per-layer counts, encoding variables and warnings.
 * After each addition, hand_on_when_full can pass the chunk to hand_, which returns the chunk to
 * fill next. counted_ indexes the current layer's entry in the chunk and must be set before
 * vertices come.
 */
#include "readers/entities/piece_gathering.h"

#include <utility>

namespace polydump {

PieceGathering::PieceGathering(const DrawingOutput& drawing, std::size_t chunk_size)
    : chunk_size_(chunk_size), joins_(drawing.joins()), chunk_(std::make_unique<PieceChunk>()) {
  choice_ = drawing.piece_choice(encoding_);
  records_.gather(joins_);
  // Without a choice no records are formatted; only counts and notes are gathered.
  if (choice_ != nullptr) record_output_.emplace(records_, *choice_, encoding_);
  // Both notes become warnings in the chunk, so they keep their place in file order.
  notes_.undefined_block = [this](std::string_view block, std::uint64_t line) {
    warn({true, std::string(block), {}, line, false});
  };
  notes_.curve_problem = [this](std::string_view entity, std::uint64_t line, std::string_view problem, bool drawn) {
    warn({false, std::string(entity), std::string(problem), line, drawn});
  };
}

void PieceGathering::start(const DrawingEncoding& encoding, Hand hand) {
  encoding_ = encoding;
  hand_ = std::move(hand);
  // Cleared, so that the piece's first polyline opens a new layer entry.
  counted_.reset();
  layer_.clear();
}

void PieceGathering::corner(bool upper, double x, double y) {
  if (record_output_) record_output_->corner(upper, x, y);
  hand_on_when_full();
}

bool PieceGathering::begin_polyline(std::string_view layer, PathKind kind) {
  const bool wanted = record_output_ ? record_output_->begin_polyline(layer, kind) : true;
  // An entry is added only when the layer changes: polylines on A, A, B, A give entries A with 2,
  // B with 1, A with 1.
  if (!counted_ || layer != layer_) {
    layer_.assign(layer);
    count_in_chunk();
  }
  ++chunk_->layers[*counted_].met.polylines;
  hand_on_when_full();
  return wanted;
}

void PieceGathering::vertex(double x, double y) {
  if (record_output_) record_output_->vertex(x, y);
  // counted_ is set by begin_polyline, so a vertex must follow one.
  ++chunk_->layers[*counted_].met.vertices;
  hand_on_when_full();
}

void PieceGathering::encoding_variable(std::string_view variable, std::string_view value) {
  encoding_.take(variable, value);
  chunk_->encoding_variables.push_back({std::string(variable), std::string(value)});
  // kBytesPerEntry adds a fixed cost per entry to the bytes the bound counts.
  chunk_->other_bytes += variable.size() + value.size() + kBytesPerEntry;
  hand_on_when_full();
}

void PieceGathering::warn(PieceChunk::Warning warning) {
  chunk_->other_bytes += warning.name.size() + warning.problem.size() + kBytesPerEntry;
  chunk_->warnings.push_back(std::move(warning));
  hand_on_when_full();
}

void PieceGathering::count_in_chunk() {
  chunk_->layers.push_back({layer_, {}});
  chunk_->other_bytes += layer_.size() + kBytesPerEntry;
  counted_ = chunk_->layers.size() - 1;
}

void PieceGathering::hand_on() {
  // The chunk takes the gathered records, and records_ takes the chunk's old writer, which is
  // gathered afresh.
  std::swap(records_, chunk_->records);
  records_.gather(joins_);
  // The polyline counts move into the chunk and restart at zero for the next one.
  chunk_->placed_polylines = std::exchange(notes_.placed_polylines, 0);
  chunk_->stored_polylines = std::exchange(notes_.stored_polylines, 0);
  chunk_ = hand_(std::move(chunk_));
  // The polyline being read goes on in the next chunk.
  if (counted_) count_in_chunk();
}

}  // namespace polydump
