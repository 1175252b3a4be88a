// The second way in, for scripts and batches: the drawings, the layer and the reader named as
// arguments, no question asked. main takes it when the program is given any argument.
#pragma once

namespace polydump {

/// Converts, or lists the layers of, every drawing the arguments name, as one after another
/// would, going on after a drawing that fails; the exit status: kExitSuccess when all went through,
/// kExitFailure when any did not, kExitUsage when the arguments ask for no possible run.
int run_command_line(int argc, const char* const* argv);

}  // namespace polydump
