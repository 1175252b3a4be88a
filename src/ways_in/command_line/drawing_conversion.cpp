#include "ways_in/command_line/drawing_conversion.h"

#include <optional>

#include "picture/svg_picture.h"
#include "platform/system_file.h"
#include "records/record_output.h"
#include "ways_in/command_line/conversion_summary.h"
#include "ways_in/command_line/drawing_file.h"
#include "ways_in/command_line/layer_noting.h"
#include "ways_in/command_line/layer_tally.h"
#include "ways_in/command_line/output_file.h"
#include "ways_in/command_line/picture_output.h"
#include "ways_in/command_line/reader_runs.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {
namespace {

// The layers that hold polylines, for a word scan that found nothing: the entity reader's
// tally in a second pass over the drawing. Unknown for standard input, which is read only once.
std::optional<LayerNames> layers_by_second_pass(const std::string& drawing) {
  DrawingFile input;
  if (drawing == kStandardStream || input.open(drawing) != 0) return std::nullopt;
  LayerTally tally;
  read_entities_from(input.fd(), tally);
  LayerNames names;
  for (const auto& [name, counts] : tally.layers()) names.note(name);
  return names;
}

}  // namespace

bool convert_drawing(const std::string& drawing, const std::string& output, const CommandOptions& options) {
  const std::string shown_drawing = shown_path(drawing, false);
  const std::string shown_output = shown_path(output, true);
  if (drawing != kStandardStream && output != kStandardStream && same_file(drawing.c_str(), output.c_str())) {
    tell(shown_drawing + ": the output " + shown_output + " is the drawing itself; nothing is converted");
    return false;
  }
  DrawingFile input;
  if (const int error = input.open(drawing); error != 0) {
    tell("cannot open " + shown_drawing + ": " + error_text(error));
    return false;
  }
  OutputFile out;
  if (const int error = out.open(output); error != 0) {
    tell("cannot create " + shown_output + ": " + error_text(error));
    return false;
  }

  OutputFile picture_out;
  SvgPicture picture;
  if (!options.picture.empty()) {
    if (!open_picture(picture_out, options.picture, drawing, shown_drawing, output)) return false;
    picture.attach(picture_out.fd(), shown_drawing, options.layer);
  }

  // The picture sees each record as it is written.
  RecordWriter records;
  records.attach(out.fd());
  records.listen(options.picture.empty() ? nullptr : &picture);
  ReadOutcome outcome;
  std::optional<LayerNames> held_by;
  if (options.reader == Reader::entities) {
    RecordOutput wanted(records, options.layer);
    LayerNoting noting(wanted);
    outcome = read_entities_from(input.fd(), noting);
    held_by = noting.layers();
  } else {
    outcome = scan_words_from(input.fd(), options.layer, records);
  }
  input.close();
  records.listen(nullptr);
  const bool written = records.close();
  const bool drawn = options.picture.empty() || picture.close();

  const std::string lost = output == kStandardStream
                               ? "the point list on standard output is incomplete"
                               : "the point list is incomplete: " + shown_output + " is left as it was";
  if (const std::string problem = reading_problem(shown_drawing, outcome); !problem.empty()) {
    tell(problem + "; " + lost);
    return false;
  }
  if (!written) {
    tell("cannot write " + shown_output + ": " + error_text(records.write_error()) + "; " + lost);
    return false;
  }
  if (const int error = out.commit(); error != 0) {
    tell("cannot write " + shown_output + ": " + error_text(error) + "; " + lost);
    return false;
  }
  if (!drawn) {
    tell("cannot write " + options.picture + ": " + error_text(picture.write_error()) + "; " + options.picture +
         " is left as it was");
    return false;
  }
  if (!options.picture.empty() && !commit_picture(picture_out, options.picture)) return false;

  if (options.quiet) return true;
  const RecordCounts counts = records.counts();
  if (counts.polylines == 0 && counts.vertices == 0 && options.reader == Reader::words) {
    held_by = layers_by_second_pass(drawing);
  }
  write_error_line(summary_line(shown_drawing, shown_output, counts, options.layer, held_by ? &*held_by : nullptr));
  return true;
}

}  // namespace polydump
