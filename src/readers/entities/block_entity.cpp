/*
 * Keeps the first name and base point groups of each BLOCK, resetting them before each new one.
 */
#include "readers/entities/block_entity.h"

namespace polydump {

void BlockEntity::start() {
  seen_.clear();
  name_.clear();
  name_whole_ = true;
  base_ = {};
}

bool BlockEntity::take(const Group& group, GroupValues& values) {
  switch (group.code) {
    case 2:
      if (seen_.first(2)) {
        name_ = group.value();
        // Records whether the name is cut, so that a cut name never matches a block.
        name_whole_ = group.whole();
      }
      return true;
    case 10: return first_number(group, values, seen_, base_.x);
    case 20: return first_number(group, values, seen_, base_.y);
    case 30: return first_number(group, values, seen_, base_.z);
    default: return true;
  }
}

}  // namespace polydump
