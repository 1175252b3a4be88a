// seawrack_polydump: converts an ASCII DXF drawing into a .rak point-list file holding the
// drawing's extents and the vertices of every polyline on the layer that marks the sea.
// Without arguments it asks for the files on the console; with them it is a command line.
#include "ways_in/command_line/command_line.h"
#include "ways_in/dialogue/failure.h"
#include "ways_in/dialogue/opening.h"
#include "ways_in/dialogue/treatment.h"

int main(int argc, char** argv) {
  if (argc > 1) return polydump::run_command_line(argc, argv);
  opening();
  treatment();
  return kExitSuccess;
}
