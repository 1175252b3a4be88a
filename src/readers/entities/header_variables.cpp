/*
 * Follows which header variable the groups belong to: each group 9 closes the previous variable
 * and names the next. A corner goes to the output only when both its x and y were read. An
 * encoding variable's value goes on as soon as its value group comes.
 */
#include "readers/entities/header_variables.h"

#include "text/text_encoding.h"

namespace polydump {

bool HeaderVariables::take(const Group& group, GroupValues& values) {
  if (group.code == 9) {
    // The previous variable is closed before the name changes, so its corner goes out under its
    // own name.
    end();
    if (group.value() == "$EXTMIN") variable_ = Variable::extmin;
    if (group.value() == "$EXTMAX") variable_ = Variable::extmax;
    encoding_code_ = encoding_value_code(group.value());
    if (encoding_code_ != 0) encoding_variable_ = group.value();
    return true;
  }
  if (encoding_code_ != 0 && group.code == encoding_code_) {
    output_.encoding_variable(encoding_variable_, group.value());
    // Reset, so only the first value group of the variable goes on.
    encoding_code_ = 0;
    return true;
  }
  if (variable_ == Variable::other) return true;
  // The assignment keeps whether a number was read; a bad value leaves it unseen and fails the
  // reading.
  if (group.code == 10 && !corner_x_seen_) return corner_x_seen_ = values.number(group, corner_x_);
  if (group.code == 20 && !corner_y_seen_) return corner_y_seen_ = values.number(group, corner_y_);
  return true;
}

void HeaderVariables::end() {
  if (corner_x_seen_ && corner_y_seen_) {
    // A variable that has only an x or only a y sends no corner.
    if (variable_ == Variable::extmin) output_.corner(false, corner_x_, corner_y_);
    if (variable_ == Variable::extmax) output_.corner(true, corner_x_, corner_y_);
  }
  variable_ = Variable::other;
  corner_x_seen_ = corner_y_seen_ = false;
  encoding_code_ = 0;
}

}  // namespace polydump
