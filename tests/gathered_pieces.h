// The outputs of the pieces of a drawing read in pieces, for the tests and the fuzzer that run
// the reading in process: each piece's records for one layer gathered, then appended to the
// drawing's record writer in the piece's turn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "readers/entities/piece_reading.h"
#include "records/record_output.h"
#include "records/record_writer.h"

class GatheredPiece : public polydump::PieceOutput {
 public:
  GatheredPiece(polydump::RecordWriter& drawing, const std::string& layer) : drawing_(drawing), records_(writer_, layer) {
    writer_.gather();
  }
  void corner(bool upper, double x, double y) override { records_.corner(upper, x, y); }
  bool wants(std::string_view layer) const override { return records_.wants(layer); }
  bool begin_polyline(std::string_view layer, polydump::PathKind kind) override {
    return records_.begin_polyline(layer, kind);
  }
  void vertex(double x, double y) override { records_.vertex(x, y); }
  void join() override {
    writer_.hand_gathered(drawing_);
  }
  std::size_t gathered() const override { return writer_.gathered_size(); }

 private:
  polydump::RecordWriter& drawing_;
  polydump::RecordWriter writer_;
  polydump::RecordOutput records_;
};

class GatheredPieces : public polydump::PieceOutputs {
 public:
  GatheredPieces(polydump::RecordWriter& drawing, std::string layer) : drawing_(drawing), layer_(std::move(layer)) {}
  std::unique_ptr<polydump::PieceOutput> make() override { return std::make_unique<GatheredPiece>(drawing_, layer_); }

 private:
  polydump::RecordWriter& drawing_;
  std::string layer_;
};
