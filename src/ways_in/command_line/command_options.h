// What a run from the command line asks for, read from the arguments with CLI11. An option
// is a field here and its declaration in command_options.cpp; run_command_line acts on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/entities/entity_reader.h"
#include "records/join/join_tolerance.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/typed_layer_code.h"

namespace polydump {

// The name that stands for standard input as a drawing and standard output as the output.
inline constexpr std::string_view kStandardStream = "-";

enum class Reader {
  entities,  // the drawing as DXF groups: every layout, any layer code
  words,     // the dialogue's scan of words, byte for byte as the dialogue converts
};

// When the progress line of a long run is shown (--progress).
enum class Progress {
  automatic,  // when standard error is a terminal, and not with -q
  always,     // a log shows it too
  never,
};

// The most threads -j may ask for: each converts a drawing with a few hundred KiB of its own,
// and more threads than processors gain nothing.
inline constexpr unsigned kMostJobs = 256;

struct CommandOptions {
  std::vector<LayerCode> layers;         // in the order first given, each once; at least one
  std::optional<TextEncoding> encoding;  // --encoding: the drawings' names are in it
  Reader reader = Reader::entities;
  EntityReadOptions entity_reading;  // the geometry and the arc step; no notes
  std::string output;  // empty: each drawing's own default
  std::string picture;  // --svg: the picture's file; empty for none
  std::optional<JoinTolerance> join;  // --join, --join-tolerance: the point lists chained
  std::uint64_t join_memory = 0;      // the join's memory in bytes, as tests set it; 0: half the machine's
  bool list_layers = false;
  bool quiet = false;
  Progress progress = Progress::automatic;
  unsigned jobs = 1;  // the most threads; by default the number of processors
  std::vector<std::string> drawings;
};

/// Reads the arguments into options. When the run ends with them (the help, the version, a
/// usage error), what it had to say is written and the exit status is returned.
std::optional<int> parse_command_line(int argc, const char* const* argv, CommandOptions& options);

/// How messages name a drawing or an output: its path as shown_text shows it, or the standard
/// stream that "-" is.
std::string shown_path(std::string_view path, bool output);

}  // namespace polydump
