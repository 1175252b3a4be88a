/*
 * Keeps the first kMaxNames distinct layer names for a summary, and checks each new name's hash
 * once against a LayerListBudget to learn whether a layer list would fit.
 */
#include "ways_in/command_line/layer_names.h"

#include <functional>

namespace polydump {

void LayerNames::note(std::string_view layer) {
  if (listable_ && met_.insert(std::hash<std::string_view>{}(layer)).second && !budget_.take(layer.size())) {
    listable_ = false;
    // Once the drawing is unlistable, the hashes have no further use, so their memory is released.
    met_ = {};
  }
  if (names_.contains(layer)) return;
  if (names_.size() == kMaxNames) {
    more_ = true;
    return;
  }
  names_.emplace(layer);
}

}  // namespace polydump
