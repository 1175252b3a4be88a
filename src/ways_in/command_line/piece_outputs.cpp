/*
 * Makes one output for each piece of a drawing read by several threads. A conversion piece filters
 * polylines by the typed layer code through a RecordOutput into its own gathered RecordWriter and
 * keeps its layers in first-met order; join hands both on to the shared writer and LayerNoting. A
 * tally piece counts into its own LayerTally and hands it to the drawing's tally on join. gathered
 * tells how much a piece holds until its join.
 */
#include "ways_in/command_line/piece_outputs.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "records/record_output.h"
#include "ways_in/command_line/typed_layer_code.h"

namespace polydump {
namespace {

class ConversionPiece : public PieceOutput {
 public:
  ConversionPiece(RecordWriter& records, LayerNoting& noting, const CommandOptions& options,
                  const DrawingEncoding& encoding)
      : records_(records), noting_(noting), code_(options.layer, options.layer_text, encoding), wanted_(gathered_, code_) {
    // The piece's records are kept in gathered_ until join appends them to the shared writer.
    gathered_.gather();
  }

  void corner(bool upper, double x, double y) override { wanted_.corner(upper, x, y); }
  bool wants(std::string_view layer) const override { return wanted_.wants(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override {
    // Each layer is noted once, where it is first met: noting it again changes nothing.
    if (layer != last_) {
      last_ = layer;
      if (met_.insert(last_).second) {
        layers_.push_back(last_);
        // Name bytes are counted once for each distinct layer, so gathered() covers the names
        // waiting to be noted.
        layer_bytes_ += layer.size();
      }
    }
    return wanted_.begin_polyline(layer, kind);
  }
  void vertex(double x, double y) override { wanted_.vertex(x, y); }

  void join() override {
    gathered_.hand_gathered(records_);
    // Layers reach noting in first-met order, piece by piece in file order, as the summary would
    // meet them in a one-thread read.
    for (const std::string& layer : layers_) noting_.note(layer);
    layers_.clear();
    // Clearing every piece of state lets the piece gather again from nothing, and an empty last_
    // makes the next layer count as new.
    met_.clear();
    last_.clear();
    layer_bytes_ = 0;
  }
  // Memory held until join: the gathered records plus the layer names kept for noting.
  std::size_t gathered() const override { return gathered_.gathered_size() + layer_bytes_; }

 private:
  RecordWriter& records_;
  LayerNoting& noting_;
  TypedLayerCode code_;
  RecordWriter gathered_;
  RecordOutput wanted_;
  std::vector<std::string> layers_;  // the layers of the polylines begun, as first met
  std::unordered_set<std::string> met_;
  std::string last_;  // the layer of the polyline begun last: polylines come in runs of one layer
  std::size_t layer_bytes_ = 0;
};

class TallyPiece : public PieceOutput {
 public:
  // Each piece has its own tally, with names in the chosen encoding when one was given.
  TallyPiece(LayerTally& drawing, std::optional<TextEncoding> chosen) : drawing_(drawing), tally_(chosen) {}

  void corner(bool, double, double) override {}
  bool begin_polyline(std::string_view layer, PathKind kind) override { return tally_.begin_polyline(layer, kind); }
  void vertex(double x, double y) override { tally_.vertex(x, y); }

  void join() override { drawing_.add(tally_); }
  // The tally's budgeted bytes stand for what the piece holds.
  std::size_t gathered() const override { return tally_.bytes(); }

 private:
  LayerTally& drawing_;
  LayerTally tally_;
};

}  // namespace

std::unique_ptr<PieceOutput> ConversionPieces::make() {
  return std::make_unique<ConversionPiece>(records_, noting_, options_, encoding_);
}

std::unique_ptr<PieceOutput> TallyPieces::make() { return std::make_unique<TallyPiece>(tally_, chosen_); }

}  // namespace polydump
