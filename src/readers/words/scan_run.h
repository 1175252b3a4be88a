// What one run of the word scan reads, writes and keeps: the drawing, the point-list file and
// the extents last read. The dialogue's run is made of its globals (dialogue_scan); a
// conversion from the command line owns its own, so that conversions can run side by side.
#pragma once

#include "records/record_writer.h"
#include "text/text_input.h"

struct ScanRun {
  polydump::TextInput& f1;     // the drawing
  polydump::RecordWriter& f2;  // the point-list file
  double& min_x;
  double& min_y;
  double& min_alt;
  double& max_x;
  double& max_y;
  double& max_alt;
};

// The extents of a run that keeps its own.
struct ScanExtents {
  double min_x = 0.0, min_y = 0.0, min_alt = 0.0;
  double max_x = 0.0, max_y = 0.0, max_alt = 0.0;
};

/// A run that reads f1, writes f2 and keeps its extents in extents.
inline ScanRun own_scan_run(polydump::TextInput& f1, polydump::RecordWriter& f2, ScanExtents& extents) {
  return {f1, f2, extents.min_x, extents.min_y, extents.min_alt, extents.max_x, extents.max_y, extents.max_alt};
}
