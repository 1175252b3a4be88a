// Where a reader puts what it finds: the drawing's extents, the point lists and their vertices.
// The point-list output writes them as records; the layer list counts them per layer.
#pragma once

#include <string_view>

#include "records/path_kind.h"

namespace polydump {

class PolylineOutput {
 public:
  virtual ~PolylineOutput() = default;
  /// The lower (false) or upper (true) corner of the extents.
  virtual void corner(bool upper, double x, double y) = 0;
  /// Whether polylines of layer are wanted at all: the world reading keeps a block's polylines
  /// in memory only for such layers (and for "0", which takes the layer of its placement).
  virtual bool wants(std::string_view /*layer*/) const { return true; }
  /// A point list on layer begins, drawn from an entity of kind; true when its vertices are
  /// wanted. Every later vertex belongs to it until the next point list begins.
  virtual bool begin_polyline(std::string_view layer, PathKind kind = PathKind::polyline) = 0;
  /// A vertex of the polyline begun last, when it was wanted.
  virtual void vertex(double x, double y) = 0;
  /// The value of a header variable that tells how the drawing writes the layer names that
  /// follow ($ACADVER, $DWGCODEPAGE). Only an output that decodes names needs it.
  virtual void encoding_variable(std::string_view /*variable*/, std::string_view /*value*/) {}
};

}  // namespace polydump
