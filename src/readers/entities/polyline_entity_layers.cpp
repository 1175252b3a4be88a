#include "readers/entities/polyline_entity_layers.h"

#include <string_view>

namespace polydump {

bool polyline_entity_layers(GroupInput& input, std::set<std::string, std::less<>>& layers, std::size_t max_layers) {
  constexpr std::string_view kDefaultLayer = "0";
  bool wanted = false;     // the entity is a POLYLINE or a VERTEX
  bool layer_seen = false;
  // Notes a layer; false when it is one more than max_layers.
  const auto note = [&](std::string_view layer) {
    if (layers.contains(layer)) return true;
    if (layers.size() == max_layers) return false;
    layers.emplace(layer);
    return true;
  };
  for (;;) {
    const Group group = input.next();
    const bool ended = group.status != Group::Status::group || (group.code == 0 && group.value() == "EOF");
    if ((ended || group.code == 0) && wanted && !layer_seen && !note(kDefaultLayer)) return false;
    if (ended) return true;
    if (group.code == 0) {
      wanted = group.value() == "POLYLINE" || group.value() == "VERTEX";
      layer_seen = false;
    } else if (group.code == 8 && wanted && !layer_seen) {
      layer_seen = true;
      if (!note(group.value())) return false;
    }
  }
}

}  // namespace polydump
