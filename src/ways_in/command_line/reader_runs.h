// The two readers run over a drawing that is already open, as the command line's conversion
// and layer list run them, with what went wrong in one outcome.
#pragma once

#include <string>

#include "readers/entities/entity_reader.h"
#include "readers/entities/piece_reading.h"
#include "records/drawing_output.h"
#include "records/record_writer.h"

namespace polydump {

struct ReadOutcome {
  int read_error = 0;         // the errno of a failed read of the drawing, 0 when none failed
  EntityReadFailure failure;  // where the entity reader found the drawing wrong
};

/// Why a reading of the drawing shown as shown went wrong, as a message begins it ("cannot
/// read ...", "... line 12: expected ..."); empty when it did not.
std::string reading_problem(const std::string& shown, const ReadOutcome& outcome);

/// The entity reader over the drawing on fd, into output. With more than one thread, a regular
/// file of PieceReading::kSmallestInPieces bytes or more is read in pieces on up to threads
/// threads (see piece_reading.h).
ReadOutcome read_entities_from(int fd, DrawingOutput& output, const EntityReadOptions& options,
                               unsigned threads = 1);

/// Makes notes tell on standard error each INSERT of an undefined block, as it is met, in the
/// drawing shown as shown: "map.dxf: line 120: block "B" is not defined; the INSERT draws nothing";
/// and each curve whose values cannot describe it, or drawn otherwise than stored: "map.dxf:
/// line 300: the SPLINE draws nothing: knots that decrease".
void tell_entity_warnings(EntityReadNotes& notes, const std::string& shown);

/// The word scan over the drawing on fd for the layer code, as the dialogue's treatment runs
/// it, with streams and extents of its own: into records, which the caller has opened.
ReadOutcome scan_words_from(int fd, const std::string& code, RecordWriter& records);

}  // namespace polydump
