#include "readers/words/drawing_scan.h"

#include "readers/words/polyline_handlers.h"
#include "readers/words/scan_state.h"
#include "records/record_codes.h"

namespace {

using polydump::kRecordAltitudes;
using polydump::kRecordLowerCorner;
using polydump::kRecordUpperCorner;

// Reads a group code and a value, twice: the corner's x and y. The group codes are not
// looked at. Nothing is written unless both values were read as numbers.
bool read_corner(polydump::TextInput& f1, double& x, double& y) {
  f1.read_int();
  const polydump::DoubleRead first = f1.read_double();
  f1.read_int();
  const polydump::DoubleRead second = f1.read_double();
  if (!first.ok || !second.ok) return false;
  x = first.value;
  y = second.value;
  return true;
}

// Acts on the keyword in texte; tells whether a handler left a keyword there to act on next.
// The keywords are told apart in the order of how often they come: nearly every one is a vertex.
Handled dispatch(ScanState& scan) {
  if (same_text(scan.texte, VERTEX)) return vertex(scan);
  if (same_text(scan.texte, POLYLINE)) return polyline_header(scan);
  const ScanRun& run = scan.run;
  if (same_text(scan.texte, EXTMIN)) {
    if (read_corner(run.f1, run.min_x, run.min_y)) run.f2.write_record(kRecordLowerCorner, run.min_x, run.min_y);
    run.max_alt = run.min_alt = 0.0;
  } else if (same_text(scan.texte, EXTMAX)) {
    if (read_corner(run.f1, run.max_x, run.max_y)) {
      run.f2.write_record(kRecordUpperCorner, run.max_x, run.max_y);
      run.f2.write_record(kRecordAltitudes, run.min_alt, run.max_alt);
    }
  }
  return Handled::done;
}

}  // namespace

void scan_drawing(const ScanRun& run, const char* CURVE) {
  polydump::TextInput& f1 = run.f1;
  ScanState scan(run, CURVE);
  // Only the four keywords have an effect: every other token the scan would read on its own
  // is passed over in the block.
  bool have_keyword = f1.skip_to_token(kKeywords, scan.texte, sizeof scan.texte).ok;
  while (have_keyword) {
    if (dispatch(scan) == Handled::done) have_keyword = f1.skip_to_token(kKeywords, scan.texte, sizeof scan.texte).ok;
  }
}
