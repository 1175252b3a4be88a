// The point-list records of what a reader finds: the extents as records 4, 5 and 6, and the
// polylines of the layers chosen as record 7 followed by their vertices as records 1 and 0.
// The command line hands it to the entity reader.
#pragma once

#include <memory>
#include <string_view>

#include "records/drawing_output.h"
#include "records/layer_choice.h"
#include "records/record_writer.h"

namespace polydump {

class RecordOutput : public DrawingOutput {
 public:
  /// Writes through writer the polylines whose layer is layer, byte for byte.
  RecordOutput(RecordWriter& writer, std::string_view layer)
      : writer_(writer), named_(std::make_unique<NamedLayer>(layer)), choice_(named_.get()), encoding_(&no_encoding_) {}
  /// Writes through writer the polylines of the layers that choice takes, which decodes names
  /// as encoding says.
  RecordOutput(RecordWriter& writer, LayerChoice& choice, const DrawingEncoding& encoding)
      : writer_(writer), choice_(&choice), encoding_(&encoding) {}

  void corner(bool upper, double x, double y) override;
  bool wants(std::string_view layer) const override { return choice_->takes(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double x, double y) override;

  std::unique_ptr<LayerChoice> piece_choice(const DrawingEncoding& encoding) const override {
    return choice_->for_piece(encoding);
  }
  DrawingEncoding names_encoding() const override { return *encoding_; }
  bool joins() const override { return writer_.joins(); }
  void gathered_records(RecordWriter& records) override { records.hand_gathered(writer_); }
  void gathered_layer(std::string_view, const RecordCounts&) override {}

 private:
  RecordWriter& writer_;
  std::unique_ptr<LayerChoice> named_;  // the choice of a layer given by name
  LayerChoice* choice_;
  const DrawingEncoding no_encoding_;  // for a layer taken by its bytes, which no encoding changes
  const DrawingEncoding* encoding_;
  bool first_vertex_ = false;  // the next vertex is the first after a record 7
};

}  // namespace polydump
