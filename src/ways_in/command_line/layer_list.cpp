#include "ways_in/command_line/layer_list.h"

#include <map>
#include <set>
#include <unordered_map>

#include "platform/system_file.h"
#include "readers/entities/polyline_entity_layers.h"
#include "text/decoded_text.h"
#include "text/name_decoder.h"
#include "text/shown_text.h"
#include "ways_in/command_line/drawing_file.h"
#include "ways_in/command_line/layer_list_budget.h"
#include "ways_in/command_line/layer_tally.h"
#include "ways_in/command_line/reader_runs.h"
#include "ways_in/command_line/standard_streams.h"
#include "ways_in/command_line/word_code.h"

namespace polydump {
namespace {

using Layers = std::map<std::string, RecordCounts, std::less<>>;

// The list goes out in pieces of about this size, so that it is never held whole twice.
constexpr std::size_t kWrittenPiece = std::size_t{64} << 10;

// Tells why the drawing could not be listed; false.
bool failed(const std::string& drawing, const ReadOutcome& outcome) {
  tell(reading_problem(shown_path(drawing, false), outcome) + "; its layers are not listed");
  return false;
}

bool too_many_layers(const std::string& drawing, const std::string& why) {
  tell(shown_path(drawing, false) + ": " + why + "; its layers are not listed");
  return false;
}

bool cannot_open(const std::string& drawing, int error) {
  tell("cannot open " + shown_path(drawing, false) + ": " + error_text(error));
  return false;
}

// The entity reader's counts, in one pass.
bool entity_layers(const std::string& drawing, const CommandOptions& options, unsigned threads, Layers& layers,
                   TextEncoding& encoding) {
  DrawingFile input;
  if (const int error = input.open(drawing); error != 0) return cannot_open(drawing, error);
  JoinBudget join_budget = options.join_memory != 0 ? JoinBudget(options.join_memory) : JoinBudget::machine_half();
  LayerTally tally(options.encoding);
  if (options.join) tally.join(*options.join, join_budget);
  EntityReadNotes notes;
  tell_entity_warnings(notes, shown_path(drawing, false));
  EntityReadOptions reading = options.entity_reading;
  reading.notes = &notes;
  // The lists to join are read in one pass, in the order they are joined in.
  const bool in_pieces = drawing != kStandardStream && !options.join;
  const ReadOutcome outcome = read_entities_from(input.fd(), tally, reading, in_pieces ? threads : 1);
  if (outcome.read_error != 0 || outcome.failure.failed) return failed(drawing, outcome);
  if (!tally.settle_joins()) {
    tell(shown_path(drawing, false) + ": its point lists, held to be joined, do not fit in memory (16 bytes a point, and "
         "the joins of the drawings read at once take at most half of the machine's memory); its layers are not listed");
    return false;
  }
  if (tally.overflowed()) {
    return too_many_layers(
        drawing, "the names of its layers take more than " + std::to_string(LayerListBudget::kMaxBytes >> 20) +
                     " MiB (each layer counted with " + std::to_string(LayerListBudget::kBytesPerLayer) +
                     " bytes more), the most a list holds");
  }
  layers = tally.take_layers();
  encoding = tally.encoding();
  return true;
}

// The word scan's counts: a pass over the drawing's groups for the layers of its POLYLINE and
// VERTEX entities, then one scan of the drawing for each, its records only counted. A pipe or
// a device gives its bytes once: refused before anything is read from it.
bool word_layers(const std::string& drawing, const CommandOptions& options, Layers& layers, TextEncoding& encoding) {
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
  DrawingEncoding drawing_encoding(options.encoding);
  const bool all = polyline_entity_layers(groups, candidates, kMaxWordScanLayers, drawing_encoding);
  const ReadOutcome groups_outcome{groups.read_error(), {}};
  groups.close();
  if (groups_outcome.read_error != 0) return failed(drawing, groups_outcome);
  if (!all) {
    return too_many_layers(drawing, "the word scan lists at most " + std::to_string(kMaxWordScanLayers) +
                                        " layers, reading the drawing once for each, and it has more "
                                        "(--reader entities lists them)");
  }
  encoding = drawing_encoding.current();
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

// Writes text to standard output once it holds a piece, or whatever it holds when last; false
// after telling why it could not.
bool write_piece(std::string& text, bool last) {
  if (text.size() < kWrittenPiece && !last) return true;
  const int error = write_output(text);
  text.clear();
  if (error == 0) return true;
  tell("cannot write standard output: " + error_text(error));
  return false;
}

}  // namespace

std::optional<LayerList> layer_list(const std::string& drawing, const CommandOptions& options, unsigned threads) {
  LayerList list{{}, kDefaultCodePage};
  if (!(options.reader == Reader::entities ? entity_layers(drawing, options, threads, list.layers, list.encoding)
                                           : word_layers(drawing, options, list.layers, list.encoding))) {
    return std::nullopt;
  }
  return list;
}

bool print_layer_list(const std::string& drawing, const LayerList& list, bool with_name) {
  NameDecoder decoder(list.encoding);
  // Names that decode alike ("Mer_\xE9" in code page 1252, "Mer_\U+00E9", "Mer_\U+00e9") are
  // shown by their stored bytes ("Mer_\xe9", "Mer_\U+00E9"), a form that takes that layer alone.
  std::unordered_map<std::string, unsigned> decoded_alike;
  for (const auto& entry : list.layers) ++decoded_alike[decoder.decoded(entry.first)];
  std::string text = with_name ? shown_path(drawing, false) + ":\n" : "";
  for (const auto& [layer, counts] : list.layers) {
    const std::string decoded = decoder.decoded(layer);
    text += shown_text(decoded_alike[decoded] > 1 ? bytes_as_undecodable(layer) : decoded) + "\t" +
            std::to_string(counts.polylines) + "\t" + std::to_string(counts.vertices) + "\n";
    if (!write_piece(text, false)) return false;
  }
  return write_piece(text, true);
}

}  // namespace polydump
