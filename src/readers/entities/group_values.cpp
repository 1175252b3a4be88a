/*
 * Notes a failure in the shared EntityReadFailure and returns false, so that a decoder can end the
 * reading with one return.
 */
#include "readers/entities/group_values.h"

namespace polydump {

bool GroupValues::fail(std::string expected) {
  failure_ = {true, input_.code_line(), std::move(expected)};
  return false;
}

bool GroupValues::no_number(const Group& group, const char* what) {
  // The value stands on the line after its group code, hence one past the code line.
  failure_ = {true, input_.code_line() + 1, std::string(what) + " as the value of group " + std::to_string(group.code)};
  return false;
}

}  // namespace polydump
