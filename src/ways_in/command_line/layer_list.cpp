#include "ways_in/command_line/layer_list.h"

#include <map>
#include <set>

#include "platform/system_file.h"
#include "readers/entities/polyline_entity_layers.h"
#include "ways_in/command_line/drawing_file.h"
#include "ways_in/command_line/layer_tally.h"
#include "ways_in/command_line/reader_runs.h"
#include "ways_in/command_line/standard_streams.h"
#include "ways_in/command_line/word_code.h"

namespace polydump {
namespace {

using Layers = std::map<std::string, RecordCounts, std::less<>>;

// Tells why the drawing could not be listed; false.
bool failed(const std::string& drawing, const ReadOutcome& outcome) {
  tell(reading_problem(shown_path(drawing, false), outcome) + "; its layers are not listed");
  return false;
}

bool too_many_layers(const std::string& drawing) {
  tell(shown_path(drawing, false) + ": polylines on more than " + std::to_string(LayerTally::kMaxLayers) +
       " layers; its layers are not listed");
  return false;
}

bool cannot_open(const std::string& drawing, int error) {
  tell("cannot open " + shown_path(drawing, false) + ": " + error_text(error));
  return false;
}

// The entity reader's counts, in one pass.
bool entity_layers(const std::string& drawing, Layers& layers) {
  DrawingFile input;
  if (const int error = input.open(drawing); error != 0) return cannot_open(drawing, error);
  LayerTally tally;
  const ReadOutcome outcome = read_entities_from(input.fd(), tally);
  if (outcome.read_error != 0 || outcome.failure.failed) return failed(drawing, outcome);
  if (tally.overflowed()) return too_many_layers(drawing);
  layers = tally.layers();
  return true;
}

// The word scan's counts: a pass over the drawing's groups for the layers of its POLYLINE and
// VERTEX entities, then one scan of the drawing for each, its records only counted. A pipe or
// a device gives its bytes once: refused before anything is read from it.
bool word_layers(const std::string& drawing, Layers& layers) {
  if (!can_read_again(drawing.c_str())) {
    tell(shown_path(drawing, false) + ": --list-layers with --reader words reads a drawing once for each layer, "
         "which a pipe or a device cannot give; its layers are not listed");
    return false;
  }
  DrawingFile input;
  if (const int error = input.open(drawing); error != 0) return cannot_open(drawing, error);
  std::set<std::string, std::less<>> candidates;
  GroupInput groups;
  groups.attach(input.fd());
  const bool all = polyline_entity_layers(groups, candidates, LayerTally::kMaxLayers);
  const ReadOutcome groups_outcome{groups.read_error(), {}};
  groups.close();
  if (groups_outcome.read_error != 0) return failed(drawing, groups_outcome);
  if (!all) return too_many_layers(drawing);
  for (const std::string& code : candidates) {
    RecordCounts& counts = layers[code];
    if (!word_code_problem(code).empty()) continue;
    if (const int error = input.open(drawing); error != 0) return cannot_open(drawing, error);
    RecordWriter tally;
    tally.count_only();
    const ReadOutcome outcome = scan_words_from(input.fd(), code, tally);
    tally.close();
    if (outcome.read_error != 0) return failed(drawing, outcome);
    counts = tally.counts();
  }
  return true;
}

}  // namespace

std::optional<std::string> layer_list(const std::string& drawing, const CommandOptions& options, bool with_name) {
  Layers layers;
  if (!(options.reader == Reader::entities ? entity_layers(drawing, layers) : word_layers(drawing, layers))) {
    return std::nullopt;
  }
  std::string text = with_name ? shown_path(drawing, false) + ":\n" : "";
  for (const auto& [layer, counts] : layers) {
    text += layer + "\t" + std::to_string(counts.polylines) + "\t" + std::to_string(counts.vertices) + "\n";
  }
  return text;
}

bool print_layer_list(std::string_view list) {
  if (const int error = write_output(list); error != 0) {
    tell("cannot write standard output: " + error_text(error));
    return false;
  }
  return true;
}

}  // namespace polydump
