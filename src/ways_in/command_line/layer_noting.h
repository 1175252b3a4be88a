// A conversion's output that also notes the layers of the polylines passing through it, so
// that when nothing was found on the chosen layer the summary can name the layers that hold
// polylines (a mistyped or miscased code is the usual cause) without reading the drawing again.
// It learns the drawing's encoding from the header for the layer code and the summary.
#pragma once

#include <string>
#include <string_view>

#include "records/polyline_output.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/layer_names.h"

namespace polydump {

class LayerNoting : public PolylineOutput {
 public:
  /// Hands everything on to records, and the header's word on the encoding to encoding.
  LayerNoting(PolylineOutput& records, DrawingEncoding& encoding) : records_(records), encoding_(encoding) {
    layers_.set_encoding(encoding.current());
  }

  void corner(bool upper, double x, double y) override { records_.corner(upper, x, y); }
  bool wants(std::string_view layer) const override { return records_.wants(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double x, double y) override { records_.vertex(x, y); }
  void encoding_variable(std::string_view variable, std::string_view value) override;

  /// Notes a layer that holds polylines, as begin_polyline does: a piece's, read beside others.
  void note(std::string_view layer) { layers_.note(layer); }

  const LayerNames& layers() const { return layers_; }

 private:
  PolylineOutput& records_;
  DrawingEncoding& encoding_;
  LayerNames layers_;
  std::string last_;  // the layer noted last: polylines come in runs of one layer
};

}  // namespace polydump
