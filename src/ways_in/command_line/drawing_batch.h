// The drawings a command line names, each converted or its layers listed, up to --jobs at a
// time: the files, the lines on standard output and standard error and the exit status are
// those of doing them one after another in the order given.
#pragma once

#include "ways_in/command_line/command_options.h"

namespace polydump {

/// Converts, or lists the layers of, every drawing of options, going on after one that
/// fails; whether all went through.
bool run_batch(const CommandOptions& options);

}  // namespace polydump
