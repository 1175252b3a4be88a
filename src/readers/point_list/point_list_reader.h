// A point-list file read back, each record handed to a listener such as the picture, so that a
// list written earlier, on any system, can be drawn. The command line reads a .rak through it.
//
// A line is a record code, a tab, a value, a tab, a value and CR LF (a line feed alone is
// taken too, as a text tool may leave it). The code is one of those the readers write; the
// values are read as the readers read numbers, so exactly, and +INF, -INF, +NAN and -NAN are
// values. Any other line is an error at its number; the records before it were handed on.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/record_writer.h"
#include "text/line_input.h"

namespace polydump {

struct PointListFailure {
  bool failed = false;
  std::uint64_t line = 0;  // the line that is wrong, from 1; 0 when reading failed
  std::string_view what;   // what is wrong with it, to follow "line N "
};

/// Reads every record of input, handing each to listener, up to the first wrong line. A
/// failed read of the file ends the input; input.read_error() tells it.
PointListFailure read_point_list(LineInput& input, RecordListener& listener);

}  // namespace polydump
