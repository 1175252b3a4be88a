// What the decoders of several kinds of entity read alike: which of an entity's groups came
// first, its space (group 67) and its extrusion (210/220/230). The decoders of the entities
// (curve_entity.h, lwpolyline_entity.h, polyline_entity.h, insert_entity.h...) use them.
#pragma once

#include <bitset>
#include <cstddef>

#include "geometry/object_coordinates.h"
#include "readers/entities/group_input.h"
#include "readers/entities/group_values.h"

namespace polydump {

// The bit of group 70 that closes a polyline, a light-weight polyline or a spline.
inline constexpr int kClosedFlag = 1;

// Which groups an entity has given: only the first of a group that holds one value counts.
class SeenGroups {
 public:
  void clear() { seen_.reset(); }
  /// True the first time code comes.
  bool first(int code) {
    if (code < 0 || code >= kCodes || seen_.test(std::size_t(code))) return false;
    seen_.set(std::size_t(code));
    return true;
  }

 private:
  static constexpr int kCodes = 1072;  // group codes run from 0 to 1071
  std::bitset<kCodes> seen_;
};

/// The value of the first group of its code as a number into value; the later ones pass.
inline bool first_number(const Group& group, GroupValues& values, SeenGroups& seen, double& value) {
  return !seen.first(group.code) || values.number(group, value);
}

/// The first of each of the extrusion's groups (210, 220, 230) into extrusion; others pass.
inline bool take_extrusion(const Group& group, GroupValues& values, SeenGroups& seen, Vector3& extrusion) {
  switch (group.code) {
    case 210: return first_number(group, values, seen, extrusion.x);
    case 220: return first_number(group, values, seen, extrusion.y);
    case 230: return first_number(group, values, seen, extrusion.z);
    default: return true;
  }
}

// Where an entity lies: its first group 67, not 0, puts an entity of the ENTITIES section in
// paper space. Elsewhere the group is not read: a block's entities lie in their block.
class EntitySpace {
 public:
  /// A new entity begins, in the ENTITIES section or not.
  void start(bool entities_section) {
    entities_section_ = entities_section;
    seen_ = paper_ = false;
  }
  /// Its group 67; false when its value is no integer.
  bool take(const Group& group, GroupValues& values) {
    if (!entities_section_ || seen_) return true;
    seen_ = true;
    int space = 0;
    if (!values.integer(group, space)) return false;
    paper_ = space != 0;
    return true;
  }
  /// Whether a group 67 would still be read.
  bool unread() const { return entities_section_ && !seen_; }
  bool model_space() const { return entities_section_ && !paper_; }

 private:
  bool entities_section_ = false;
  bool seen_ = false;
  bool paper_ = false;
};

}  // namespace polydump
