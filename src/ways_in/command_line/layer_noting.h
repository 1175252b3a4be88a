// A conversion's output that also notes the layers of the polylines passing through it, so
// that when nothing was found on the chosen layer the summary can name the layers that hold
// polylines (a mistyped or miscased code is the usual cause) without reading the drawing again.
#pragma once

#include <string>
#include <string_view>

#include "records/polyline_output.h"
#include "ways_in/command_line/layer_names.h"

namespace polydump {

class LayerNoting : public PolylineOutput {
 public:
  /// Hands everything on to records.
  explicit LayerNoting(PolylineOutput& records) : records_(records) {}

  void corner(bool upper, double x, double y) override { records_.corner(upper, x, y); }
  bool wants(std::string_view layer) const override { return records_.wants(layer); }
  bool begin_polyline(std::string_view layer) override;
  void vertex(double x, double y) override { records_.vertex(x, y); }

  const LayerNames& layers() const { return layers_; }

 private:
  PolylineOutput& records_;
  LayerNames layers_;
  std::string last_;  // the layer noted last: polylines come in runs of one layer
};

}  // namespace polydump
