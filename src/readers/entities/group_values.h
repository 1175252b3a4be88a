// A group's value read as what an entity's decoder expects of it, a number or an integer. The
// entity reader lends one to the decoder of each entity; a value that is none ends the reading
// with a failure at the value's line.
#pragma once

#include <string>

#include "numbers/number_text.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"

namespace polydump {

class GroupValues {
 public:
  GroupValues(const GroupInput& input, EntityReadFailure& failure) : input_(input), failure_(failure) {}

  /// The value of group as a number into value; false, the failure noted, when it is none.
  bool number(const Group& group, double& value) {
    const NumberText read = group.whole() ? parse_number_in_place(group.value()) : NumberText{false, 0.0};
    value = read.value;
    return read.ok || no_number(group, "a number");
  }
  /// The value of group as an integer into value; false, the failure noted, when it is none.
  bool integer(const Group& group, int& value) {
    const IntegerText read = group.whole() ? parse_integer(group.value()) : IntegerText{false, 0};
    value = read.value;
    return read.ok || no_number(group, "an integer");
  }
  /// The drawing is found wrong at the code line of the group read last, where expected should
  /// have come; false.
  bool fail(std::string expected);

 private:
  // Out of the decoders' paths, which every value passes.
  [[gnu::noinline]] bool no_number(const Group& group, const char* what);

  const GroupInput& input_;
  EntityReadFailure& failure_;
};

}  // namespace polydump
