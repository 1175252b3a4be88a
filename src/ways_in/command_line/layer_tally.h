// The layers of a drawing's polylines, each with the polylines and vertices a conversion of
// that layer would write: what the entity reader hands on, counted in one pass. The layer
// list prints it; a conversion by the word scan names its layers when it found nothing.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "records/polyline_output.h"
#include "records/record_writer.h"

namespace polydump {

class LayerTally : public PolylineOutput {
 public:
  // The most layers kept: real drawings have hundreds at most, and the bound keeps the memory
  // of a drawing made of nothing but layer names within some hundreds of megabytes.
  static constexpr std::size_t kMaxLayers = std::size_t{1} << 16;

  void corner(bool, double, double) override {}
  bool begin_polyline(std::string_view layer) override;
  void vertex(double, double) override;

  /// Every layer that holds polylines, by the order of its bytes.
  const std::map<std::string, RecordCounts, std::less<>>& layers() const { return layers_; }
  /// Whether polylines were met on more than kMaxLayers layers; the last ones are not counted.
  bool overflowed() const { return overflowed_; }

 private:
  std::map<std::string, RecordCounts, std::less<>> layers_;
  RecordCounts* current_ = nullptr;  // the counts of the polyline begun last
  bool overflowed_ = false;
};

}  // namespace polydump
