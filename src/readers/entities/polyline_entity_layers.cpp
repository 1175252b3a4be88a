#include "readers/entities/polyline_entity_layers.h"

#include <string_view>

namespace polydump {

bool polyline_entity_layers(GroupInput& input, std::set<std::string, std::less<>>& layers, std::size_t max_layers,
                            DrawingEncoding& encoding) {
  constexpr std::string_view kDefaultLayer = "0";
  bool wanted = false;     // the entity is a POLYLINE or a VERTEX
  bool layer_seen = false;
  std::string variable;   // the header variable being read, when it tells the encoding
  int variable_code = 0;  // the group code of its value; 0 for none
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
      variable_code = 0;
    } else if (group.code == 9) {
      variable = group.value();
      variable_code = encoding_value_code(variable);
    } else if (variable_code != 0 && group.code == variable_code) {
      encoding.take(variable, group.value());
      variable_code = 0;
    } else if (group.code == 8 && wanted && !layer_seen) {
      layer_seen = true;
      if (!note(group.value())) return false;
    }
  }
}

}  // namespace polydump
