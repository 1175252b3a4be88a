// seawrack_polydump: converts an ASCII DXF drawing into a .rak point-list file holding the
// drawing's extents and the vertices of every polyline on the layer that marks the sea.
#include "ways_in/failure.h"
#include "ways_in/opening.h"
#include "ways_in/treatment.h"

int main() {
  opening();
  treatment();
  return kExitSuccess;
}
