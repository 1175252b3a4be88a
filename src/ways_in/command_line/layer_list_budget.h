// The bounds of a layer list, so that listing the layers of any drawing takes bounded memory
// and time: --list-layers keeps to them, and a summary line points to --list-layers only for a
// drawing whose list keeps to them.
#pragma once

#include <cstddef>

namespace polydump {

// The word scan's list reads the drawing once for each layer: it takes this many layers at
// most, so that it never takes more than this many conversions' time. Real drawings have
// hundreds of layers at most.
inline constexpr std::size_t kMaxWordScanLayers = 1000;

// The memory a layer list may hold: the bytes of its names as the drawing holds them, each
// layer counted with kBytesPerLayer more for its place and its counts (the list of a drawing
// made of nothing but short layer names is its places).
class LayerListBudget {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
  static constexpr std::size_t kBytesPerLayer = 128;

  /// Counts one more layer of a name of name_size bytes; false once the layers counted need
  /// more than kMaxBytes.
  bool take(std::size_t name_size) {
    spent_ += name_size + kBytesPerLayer;
    return spent_ <= kMaxBytes;
  }
  std::size_t spent() const { return spent_; }

 private:
  std::size_t spent_ = 0;
};

}  // namespace polydump
