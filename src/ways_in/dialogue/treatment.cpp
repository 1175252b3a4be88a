/*
 * Asks for the layer code and scans the drawing once with it, then closes both files and ends the
 * run on a read or write failure.
 */
#include "ways_in/dialogue/treatment.h"

#include "readers/words/drawing_scan.h"
#include "readers/words/globals.h"
#include "ways_in/dialogue/failure.h"
#include "ways_in/dialogue/layer_question.h"

void treatment() {
  char codigo[kLayerCodeSize];
  choose_layer(codigo);
  scan_drawing(dialogue_scan, codigo);

  // Taken while f1 is still open, before close.
  const int read_error = f1.read_error();
  f1.close();
  if (read_error != 0) fail("\n\tCannot read the file %s\n", nomim1);
  if (!f2.close()) fail("\n\tCannot write the file %s\n", nomim2);
}
