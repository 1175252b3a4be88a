// Which polylines go into a point list, by the name of their layer. The record output asks it
// for each polyline; the command line answers with the layer code as typed, matched with the
// drawing's names in their encoding.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace polydump {

class LayerChoice {
 public:
  virtual ~LayerChoice() = default;
  /// Whether the polylines of the layer named layer, its bytes as the drawing holds them, are
  /// taken.
  virtual bool takes(std::string_view layer) = 0;
  /// The same choice for a piece of the drawing read on another thread, with names decoded as
  /// encoding says: a choice remembers what it decided, so each thread asks its own.
  virtual std::unique_ptr<LayerChoice> for_piece(const DrawingEncoding& encoding) const = 0;
};

// The layer whose name is the given bytes, whatever the encoding.
class NamedLayer : public LayerChoice {
 public:
  explicit NamedLayer(std::string_view name) : name_(name) {}
  bool takes(std::string_view layer) override { return layer == name_; }
  std::unique_ptr<LayerChoice> for_piece(const DrawingEncoding&) const override {
    return std::make_unique<NamedLayer>(name_);
  }

 private:
  std::string name_;
};

}  // namespace polydump
