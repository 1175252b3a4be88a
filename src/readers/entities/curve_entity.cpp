/*
 * Converts between path kinds and DXF entity type names through one table indexed by each kind's
 * value.
 */
#include "readers/entities/curve_entity.h"

namespace polydump {
namespace {

constexpr std::string_view kTypes[kPathKinds] = {"POLYLINE", "LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE", "HATCH", "POINT"};

}  // namespace

std::string_view entity_type(PathKind kind) { return kTypes[static_cast<std::size_t>(kind)]; }

std::optional<PathKind> curve_kind(std::string_view type) {
  // Skips index 0, "POLYLINE", so that type gives no kind, just as an unlisted type does.
  for (std::size_t kind = 1; kind < kPathKinds; ++kind) {
    if (type == kTypes[kind]) return static_cast<PathKind>(kind);
  }
  return std::nullopt;
}

}  // namespace polydump
