/*
 * Parses the arguments, then lists the layers of each drawing or converts it, in the order given.
 * A drawing that fails sets the failure status, but the drawings after it are still handled.
 */
#include "ways_in/command_line.h"

#include "ways_in/command_options.h"
#include "ways_in/drawing_conversion.h"
#include "ways_in/exit_status.h"
#include "ways_in/layer_list.h"
#include "ways_in/output_name.h"
#include "ways_in/standard_streams.h"

namespace polydump {

int run_command_line(int argc, const char* const* argv) {
  prepare_standard_streams();
  CommandOptions options;
  if (const std::optional<int> status = parse_command_line(argc, argv, options)) return *status;
  int status = kExitSuccess;
  for (const std::string& drawing : options.drawings) {
    // Without -o each drawing writes to its own default output. The third argument of list_layers
    // tells whether several drawings were given.
    const bool done =
        options.list_layers
            ? list_layers(drawing, options, options.drawings.size() > 1)
            : convert_drawing(drawing, options.output.empty() ? default_output(drawing) : options.output, options);
    if (!done) status = kExitFailure;
  }
  return status;
}

}  // namespace polydump
