#include "ways_in/command_line/layer_names.h"

namespace polydump {

void LayerNames::note(std::string_view layer) {
  if (names_.contains(layer)) return;
  if (names_.size() == kMaxNames) {
    more_ = true;
    return;
  }
  names_.emplace(layer);
}

}  // namespace polydump
