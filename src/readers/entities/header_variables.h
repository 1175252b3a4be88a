// The header variables that the entity reader hands on to its output: the extents' corners
// ($EXTMIN and $EXTMAX, the first of their groups 10 and 20), handed on at the variable's end,
// and the variables that tell how the names are written ($ACADVER, $DWGCODEPAGE), at their value.
#pragma once

#include <string>

#include "readers/entities/group_values.h"
#include "records/polyline_output.h"

namespace polydump {

class HeaderVariables {
 public:
  explicit HeaderVariables(PolylineOutput& output) : output_(output) {}

  /// A group of the HEADER section; false when a corner's value is no number.
  bool take(const Group& group, GroupValues& values);
  /// The variable being read ends: at the next group 9 or 0, or at the drawing's end.
  void end();

 private:
  enum class Variable { other, extmin, extmax };

  PolylineOutput& output_;
  Variable variable_ = Variable::other;
  bool corner_x_seen_ = false, corner_y_seen_ = false;
  double corner_x_ = 0.0, corner_y_ = 0.0;
  // A variable that tells the encoding and the group code of its value; 0 while the variable
  // is another.
  std::string encoding_variable_;
  int encoding_code_ = 0;
};

}  // namespace polydump
