/*
 * Prepares the standard streams and the removal of temporary files on an interrupt, then parses
 * the arguments. It then either draws a lone point list as SVG or runs the whole batch, turning
 * success into an exit status.
 */
#include "ways_in/command_line/command_line.h"

#include "platform/interrupt_cleanup.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/drawing_batch.h"
#include "ways_in/command_line/exit_status.h"
#include "ways_in/command_line/output_name.h"
#include "ways_in/command_line/point_list_picture.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {

int run_command_line(int argc, const char* const* argv) {
  prepare_standard_streams();
  remove_temporaries_on_interrupt();
  CommandOptions options;
  if (const std::optional<int> status = parse_command_line(argc, argv, options)) return *status;
  // Only the first drawing is looked at, because usage_problem refuses --svg with more than one
  // drawing.
  if (!options.picture.empty() && has_extension(options.drawings[0], kPointListExtension))
    return draw_list(options.drawings[0], options.picture) ? kExitSuccess : kExitFailure;
  return run_batch(options) ? kExitSuccess : kExitFailure;
}

}  // namespace polydump
