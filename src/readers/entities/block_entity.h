// The decoder of a BLOCK entity of the BLOCKS section, for the world geometry: the name of the
// block it begins (2) and the block's base point (10/20/30), the first group of each code.
#pragma once

#include <string>
#include <string_view>

#include "geometry/object_coordinates.h"
#include "readers/entities/group_values.h"
#include "readers/entities/shared_groups.h"

namespace polydump {

class BlockEntity {
 public:
  /// A new BLOCK begins.
  void start();
  /// One of its groups other than its layer (8); false when a value is no number.
  bool take(const Group& group, GroupValues& values);
  std::string_view name() const { return name_; }
  /// Whether the name is not cut, so that it may name a block.
  bool name_whole() const { return name_whole_; }
  Vector3 base() const { return base_; }

 private:
  SeenGroups seen_;
  std::string name_;
  bool name_whole_ = true;
  Vector3 base_;
};

}  // namespace polydump
