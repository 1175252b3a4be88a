/*
 * Runs the two drawing readers over an already open descriptor and folds a read errno and the
 * entity reader's failure into one ReadOutcome, which reading_problem turns into a message.
 * tell_entity_warnings hooks the entity reader's notes to standard error. Each reader's input is
 * closed before its outcome is returned.
 */
#include "ways_in/command_line/reader_runs.h"

#include <optional>

#include "platform/system_file.h"
#include "readers/words/drawing_scan.h"
#include "readers/words/scan_run.h"
#include "text/shown_text.h"
#include "text/text_input.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {

std::string reading_problem(const std::string& shown, const ReadOutcome& outcome) {
  // A read error is reported in preference to a parse failure; with neither, the empty string
  // means no problem.
  if (outcome.read_error != 0) return "cannot read " + shown + ": " + error_text(outcome.read_error);
  if (outcome.failure.failed)
    return shown + ": line " + std::to_string(outcome.failure.line) + ": expected " + outcome.failure.expected;
  return {};
}

ReadOutcome read_entities_from(int fd, DrawingOutput& output, const EntityReadOptions& options, unsigned threads) {
  const std::optional<std::uint64_t> size = regular_file_size(fd);
  // Reading in pieces needs more than one thread and a regular file of known size at least
  // kSmallestInPieces; a pipe or a small file goes to one sequential reader.
  if (threads > 1 && size && *size >= PieceReading::kSmallestInPieces) {
    const PiecesOutcome read = read_entities_in_pieces(fd, *size, output, options, {threads});
    return {read.read_error, read.failure};
  }
  GroupInput input;
  input.attach(fd);
  ReadOutcome outcome;
  outcome.failure = read_entities(input, output, options);
  outcome.read_error = input.read_error();
  input.close();
  return outcome;
}

void tell_entity_warnings(EntityReadNotes& notes, const std::string& shown) {
  // Each note captures shown by value, since the notes are called later, while the drawing is
  // read.
  notes.undefined_block = [shown](std::string_view block, std::uint64_t line) {
    tell(shown + ": line " + std::to_string(line) + ": block \"" + shown_text(block, Quoting::quoted) +
         "\" is not defined; the INSERT draws nothing");
  };
  notes.curve_problem = [shown](std::string_view entity, std::uint64_t line, std::string_view problem, bool drawn) {
    tell(shown + ": line " + std::to_string(line) + ": the " + std::string(entity) +
         (drawn ? " has " : " draws nothing: ") + std::string(problem));
  };
}

ReadOutcome scan_words_from(int fd, const std::string& code, RecordWriter& records) {
  TextInput drawing;
  ScanExtents extents;
  drawing.attach(fd);
  scan_drawing(own_scan_run(drawing, records, extents), code.c_str());
  // The word scan gives no parse failure here, so only read_error is filled and failure keeps its
  // default.
  ReadOutcome outcome;
  outcome.read_error = drawing.read_error();
  drawing.close();
  return outcome;
}

}  // namespace polydump
