// The outputs of the pieces of one drawing read by several threads, as the command line gives
// them: for a conversion, each piece's records gathered with the layers of its polylines, then
// appended to the point list and noted for the summary in file order; for a layer list, each
// piece's tally added to the drawing's.
#pragma once

#include <memory>

#include "readers/entities/piece_reading.h"
#include "records/record_writer.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/layer_noting.h"
#include "ways_in/command_line/layer_tally.h"

namespace polydump {

class ConversionPieces : public PieceOutputs {
 public:
  /// Pieces whose records go to records and whose layers to noting, taking the layer code of
  /// options as the drawing's encoding tells it once the opening is read.
  ConversionPieces(RecordWriter& records, LayerNoting& noting, const CommandOptions& options,
                   const DrawingEncoding& encoding)
      : records_(records), noting_(noting), options_(options), encoding_(encoding) {}

  std::unique_ptr<PieceOutput> make() override;

 private:
  RecordWriter& records_;
  LayerNoting& noting_;
  const CommandOptions& options_;
  const DrawingEncoding& encoding_;
};

class TallyPieces : public PieceOutputs {
 public:
  /// Pieces whose tallies are added to tally.
  TallyPieces(LayerTally& tally, std::optional<TextEncoding> chosen) : tally_(tally), chosen_(chosen) {}

  std::unique_ptr<PieceOutput> make() override;

 private:
  LayerTally& tally_;
  std::optional<TextEncoding> chosen_;
};

}  // namespace polydump
