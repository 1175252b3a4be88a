// The output of one piece of a drawing read beside others: what the piece's reading hands on,
// gathered in chunks (piece_chunk.h) that are handed on one by one as they fill and the last
// when the piece ends. The records are formatted here, on the piece's thread (kept as values
// when they are to be joined), for the layers of a choice of the piece's own; the reading in
// pieces keeps one for each piece it holds.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "readers/entities/entity_reader.h"
#include "readers/entities/piece_chunk.h"
#include "records/drawing_output.h"
#include "records/record_output.h"

namespace polydump {

class PieceGathering : public PolylineOutput {
 public:
  /// Takes a chunk and gives back an empty one to go on with.
  using Hand = std::function<std::unique_ptr<PieceChunk>(std::unique_ptr<PieceChunk> chunk)>;

  /// Gathers for drawing, whose choice of layers it copies; a chunk is handed on once it holds
  /// chunk_size bytes or more.
  PieceGathering(const DrawingOutput& drawing, std::size_t chunk_size);

  /// Starts a piece, the names encoded as encoding says; its chunks go to hand.
  void start(const DrawingEncoding& encoding, Hand hand);
  /// From now on the chunks go to hand.
  void hand_to(Hand hand) { hand_ = std::move(hand); }
  /// Hands on what is gathered: the piece's reading stopped.
  void finish() { hand_on(); }
  /// The notes the piece's reading tells, gathered with the rest.
  EntityReadNotes& notes() { return notes_; }

  void corner(bool upper, double x, double y) override;
  bool wants(std::string_view layer) const override { return choice_ == nullptr || choice_->takes(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double x, double y) override;
  void encoding_variable(std::string_view variable, std::string_view value) override;

 private:
  // A layer's names, variables and blocks are counted with this many bytes more for their place.
  static constexpr std::size_t kBytesPerEntry = 64;

  void hand_on_when_full() {
    if (records_.gathered_size() + chunk_->other_bytes >= chunk_size_) hand_on();
  }
  void hand_on();
  // The polylines from here on are counted for layer_ in the chunk.
  void count_in_chunk();
  void warn(PieceChunk::Warning warning);

  const std::size_t chunk_size_;
  const bool joins_;  // the records are gathered as values, to be joined
  DrawingEncoding encoding_;
  std::unique_ptr<LayerChoice> choice_;  // null: every layer counted, no records
  RecordWriter records_;  // gathering, traded for the chunk's when it is handed on
  std::optional<RecordOutput> record_output_;
  std::unique_ptr<PieceChunk> chunk_;
  std::optional<std::size_t> counted_;  // where the chunk counts the polyline begun last
  std::string layer_;  // the layer of the polyline begun last: polylines come in runs of one layer
  EntityReadNotes notes_;
  Hand hand_;
};

}  // namespace polydump
