#include "ways_in/command_line/drawing_conversion.h"

#include <optional>

#include "picture/svg_picture.h"
#include "platform/system_file.h"
#include "readers/entities/polyline_entity_layers.h"
#include "records/record_output.h"
#include "text/shown_text.h"
#include "ways_in/command_line/conversion_summary.h"
#include "ways_in/command_line/drawing_file.h"
#include "ways_in/command_line/layer_list_budget.h"
#include "ways_in/command_line/layer_noting.h"
#include "ways_in/command_line/layer_tally.h"
#include "ways_in/command_line/output_file.h"
#include "ways_in/command_line/picture_output.h"
#include "ways_in/command_line/reader_runs.h"
#include "ways_in/command_line/standard_streams.h"
#include "ways_in/command_line/typed_layer_code.h"

namespace polydump {
namespace {

// Whether the word scan could list the layers of the drawing: whether it has no more layers of
// POLYLINE and VERTEX entities than that list takes.
bool word_scan_lists(const std::string& drawing) {
  DrawingFile input;
  if (input.open(drawing) != 0) return false;
  GroupInput groups;
  groups.attach(input.fd());
  std::set<std::string, std::less<>> layers;
  DrawingEncoding encoding;
  const bool all = polyline_entity_layers(groups, layers, kMaxWordScanLayers, encoding);
  groups.close();
  return all && groups.read_error() == 0;
}

// The layers that hold polylines, for a word scan that found nothing: the entity reader's
// tally of the polylines as stored, where the scan finds them, in a second pass over the
// drawing. Unknown for a drawing that cannot be read again: standard input, a pipe, a device.
std::optional<LayerNames> layers_by_second_pass(const std::string& drawing, std::optional<TextEncoding> encoding) {
  DrawingFile input;
  if (drawing == kStandardStream || !can_read_again(drawing.c_str()) || input.open(drawing) != 0) return std::nullopt;
  LayerTally tally(encoding);
  read_entities_from(input.fd(), tally, {Geometry::stored});
  LayerNames names;
  names.set_encoding(tally.encoding());
  for (const auto& [name, counts] : tally.layers()) names.note(name);
  if (names.more()) names.set_listable(word_scan_lists(drawing));
  return names;
}

// The layer codes as a picture's title names them: as a layer list shows the names they stand
// for.
std::string shown_codes(const std::vector<LayerCode>& codes) {
  std::string text;
  for (const LayerCode& code : codes) text += (text.empty() ? "" : ", ") + shown_text(unescaped_text(code.text));
  return text;
}

// Opens both outputs before anything is read; false after telling why one cannot be written.
bool open_outputs(const DrawingFile& input, const std::string& shown_drawing, const std::string& output,
                  const std::string& picture, OutputFile& out, OutputFile& picture_out) {
  if (const std::string problem = out.open(output, false); !problem.empty()) {
    tell(problem);
    return false;
  }
  const std::optional<FileIdentity> drawing = input.identity();
  if (drawing && out.identity() == drawing) {
    tell(shown_drawing + ": the output " + out.shown() + " is the drawing itself; nothing is converted");
    return false;
  }
  return picture.empty() || open_picture(picture_out, picture, drawing, shown_drawing, &out);
}

// The end of a failure's message: what became of each output.
std::string what_is_lost(const OutputFile& out, const OutputFile* picture_out) {
  std::string text = "the point list is incomplete: " + out.fate_after_failure();
  if (picture_out != nullptr) text += "; " + picture_out->fate_after_failure();
  return text;
}

}  // namespace

bool convert_drawing(const std::string& drawing, const std::string& output, const CommandOptions& options,
                     unsigned threads) {
  const std::string shown_drawing = shown_path(drawing, false);
  DrawingFile input;
  if (const int error = input.open(drawing); error != 0) {
    tell("cannot open " + shown_drawing + ": " + error_text(error));
    return false;
  }
  OutputFile out;
  OutputFile picture_out;
  if (!open_outputs(input, shown_drawing, output, options.picture, out, picture_out)) return false;
  const bool with_picture = !options.picture.empty();
  SvgPicture picture;
  if (with_picture) picture.attach(picture_out.fd(), shown_drawing, shown_codes(options.layers));

  // The picture sees each record as it is written: joined lists when they are written, at the
  // close.
  JoinBudget join_budget = options.join_memory != 0 ? JoinBudget(options.join_memory) : JoinBudget::machine_half();
  RecordWriter records;
  records.attach(out.fd());
  records.listen(with_picture ? &picture : nullptr);
  if (options.join) records.join(*options.join, join_budget);
  ReadOutcome outcome;
  std::optional<LayerNames> held_by;
  EntityReadNotes notes;
  if (options.reader == Reader::entities) {
    DrawingEncoding encoding(options.encoding);
    TypedLayerCode code(options.layers, encoding);
    RecordOutput wanted(records, code, encoding);
    LayerNoting noting(wanted, encoding);
    tell_entity_warnings(notes, shown_drawing);
    EntityReadOptions reading = options.entity_reading;
    reading.notes = &notes;
    // Standard input is read in one pass, and so is a drawing with a picture, which sees the
    // records as they are written.
    const bool in_pieces = drawing != kStandardStream && !with_picture;
    outcome = read_entities_from(input.fd(), noting, reading, in_pieces ? threads : 1);
    held_by = noting.layers();
  } else {
    outcome = scan_words_from(input.fd(), options.layers.front().bytes, records);
  }
  input.close();
  const bool written = records.close();
  records.listen(nullptr);
  const bool drawn = !with_picture || picture.close();

  const std::string lost = what_is_lost(out, with_picture ? &picture_out : nullptr);
  if (const std::string problem = reading_problem(shown_drawing, outcome); !problem.empty()) {
    tell(problem + "; " + lost);
    return false;
  }
  if (records.join_overflowed()) {
    tell(shown_drawing + ": its point lists, held to be joined, do not fit in memory (16 bytes a point, and the "
         "joins of the drawings read at once take at most half of the machine's memory); " + lost);
    return false;
  }
  const int error = written ? out.commit() : records.write_error();
  if (error != 0) {
    tell("cannot write " + out.shown() + ": " + error_text(error) + "; " + lost);
    return false;
  }
  if (with_picture) {
    const int picture_error = drawn ? picture_out.commit() : picture.write_error();
    if (picture_error != 0) {
      tell("cannot write " + picture_out.shown() + ": " + error_text(picture_error) + "; " +
           picture_out.fate_after_failure() + "; the point list is complete in " + out.shown());
      return false;
    }
  }

  if (options.quiet) return true;
  const RecordCounts counts = records.counts();
  if (counts.polylines == 0 && counts.vertices == 0 && options.reader == Reader::words) {
    held_by = layers_by_second_pass(drawing, options.encoding);
  }
  const bool world = options.reader == Reader::entities && options.entity_reading.geometry == Geometry::world;
  write_error_line(summary_line(shown_drawing, out.shown(), counts, records.kind_counts(), options.layers,
                                held_by ? &*held_by : nullptr,
                                world ? &notes : nullptr));
  return true;
}

}  // namespace polydump
