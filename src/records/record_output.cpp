/*
 * Writes the entity reader's findings as records: the lower corner as 4, the upper as 5 then 6,
 * and each polyline of a wanted layer as 7 followed by its vertices.
 */
#include "records/record_output.h"

#include "records/record_codes.h"

namespace polydump {

void RecordOutput::corner(bool upper, double x, double y) {
  if (!upper) {
    writer_.write_record(kRecordLowerCorner, x, y);
    return;
  }
  writer_.write_record(kRecordUpperCorner, x, y);
  // The drawing's altitudes are not read: their range is written as 0 to 0.
  writer_.write_record(kRecordAltitudes, 0.0, 0.0);
}

bool RecordOutput::begin_polyline(std::string_view layer, PathKind kind) {
  if (!wants(layer)) return false;
  writer_.count_kind(kind);
  writer_.write_record(kRecordPolyline, 0.0, 0.0);
  // Makes the next vertex a record 1; vertex() then clears it, so the later vertices are 0.
  first_vertex_ = true;
  return true;
}

void RecordOutput::vertex(double x, double y) {
  writer_.write_record(first_vertex_ ? kRecordFirstVertex : kRecordVertex, x, y);
  first_vertex_ = false;
}

}  // namespace polydump
