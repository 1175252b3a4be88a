// A conversion's output that also notes the layers of the polylines passing through it, so
// that when nothing was found on the chosen layer the summary can name the layers that hold
// polylines (a mistyped or miscased code is the usual cause) without reading the drawing again.
// It learns the drawing's encoding from the header for the layer code and the summary.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "records/drawing_output.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/layer_names.h"

namespace polydump {

class LayerNoting : public DrawingOutput {
 public:
  /// Hands everything on to records, and the header's word on the encoding to encoding.
  LayerNoting(DrawingOutput& records, DrawingEncoding& encoding) : records_(records), encoding_(encoding) {
    layers_.set_encoding(encoding.current());
  }

  void corner(bool upper, double x, double y) override { records_.corner(upper, x, y); }
  bool wants(std::string_view layer) const override { return records_.wants(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double x, double y) override { records_.vertex(x, y); }
  void encoding_variable(std::string_view variable, std::string_view value) override;

  std::unique_ptr<LayerChoice> piece_choice(const DrawingEncoding& encoding) const override {
    return records_.piece_choice(encoding);
  }
  DrawingEncoding names_encoding() const override { return encoding_; }
  bool joins() const override { return records_.joins(); }
  void gathered_records(RecordWriter& records) override { records_.gathered_records(records); }
  void gathered_layer(std::string_view layer, const RecordCounts&) override { layers_.note(layer); }

  const LayerNames& layers() const { return layers_; }

 private:
  DrawingOutput& records_;
  DrawingEncoding& encoding_;
  LayerNames layers_;
  std::string last_;  // the layer noted last: polylines come in runs of one layer
};

}  // namespace polydump
