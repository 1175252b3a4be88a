// The point-list records of what a reader finds: the extents as records 4, 5 and 6, and the
// polylines of one layer as record 7 followed by their vertices as records 1 and 0. The
// command line hands it to the entity reader.
#pragma once

#include <string>
#include <string_view>

#include "records/layer_choice.h"
#include "records/polyline_output.h"
#include "records/record_writer.h"

namespace polydump {

class RecordOutput : public PolylineOutput {
 public:
  /// Writes through writer the polylines whose layer is layer, byte for byte.
  RecordOutput(RecordWriter& writer, std::string_view layer) : writer_(writer), layer_(layer) {}
  /// Writes through writer the polylines of the layers that choice takes.
  RecordOutput(RecordWriter& writer, LayerChoice& choice) : writer_(writer), choice_(&choice) {}

  void corner(bool upper, double x, double y) override;
  bool wants(std::string_view layer) const override;
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double x, double y) override;

 private:
  RecordWriter& writer_;
  std::string layer_;
  LayerChoice* choice_ = nullptr;  // in place of layer_ when given
  bool first_vertex_ = false;  // the next vertex is the first after a record 7
};

}  // namespace polydump
