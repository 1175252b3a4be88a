// The single pass over the drawing: every token of a run's f1 tested for the four keywords and
// the records they give written to its f2. treatment runs it on the dialogue's globals once the
// layer code is chosen, the command line on a run of its own; the drawing fuzzer runs it on
// arbitrary bytes.
#pragma once

#include "readers/words/scan_run.h"

/// Reads run.f1 to its end and writes the records of the drawing for the layer code CURVE to
/// run.f2. Neither stream is closed, and a read or write failure is left for the caller to find.
void scan_drawing(const ScanRun& run, const char* CURVE);
