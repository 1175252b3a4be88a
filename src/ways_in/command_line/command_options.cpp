#include "ways_in/command_line/command_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

#include "readers/entities/group_input.h"
#include "ways_in/command_line/exit_status.h"
#include "ways_in/command_line/output_name.h"
#include "ways_in/command_line/standard_streams.h"
#include "ways_in/command_line/word_code.h"

namespace polydump {
namespace {

constexpr const char* kDescription =
    "Converts ASCII DXF drawings into .rak point-list files: the extents of each drawing and the\n"
    "vertices of every polyline on one layer. Started without arguments, it asks for one drawing\n"
    "on the console instead.\n";

constexpr const char* kFooter =
    "Each drawing is converted to its own point-list file: by default the drawing's path with its\n"
    ".dxf extension (any letter case) replaced by .rak, or .rak added; standard output for a drawing\n"
    "read from standard input. The file is written under a temporary name beside it and takes its\n"
    "place only when complete. After each drawing a summary line goes to standard error.\n"
    "\n"
    "The word scan gives exactly the file that the dialogue gives, for drawings in the layout of\n"
    "AutoCAD R12 and earlier; it takes a layer code as the dialogue does, one word of at most 11\n"
    "characters.\n"
    "\n"
    "--list-layers prints one line a layer, sorted by the layer's bytes:\n"
    "  LAYER<TAB>POLYLINES<TAB>VERTICES\n"
    "with the polylines and vertices that the reader would write for that layer: for the entity\n"
    "reader every layer of a POLYLINE or LWPOLYLINE entity, for the word scan every layer of a\n"
    "POLYLINE or VERTEX entity (0 and 0 where the scan finds nothing or cannot take the code).\n"
    "With several drawings, each drawing's lines follow a line that holds its name and a colon.\n"
    "\n"
    "--svg draws what goes into the point list of a single drawing as an SVG picture: a line for\n"
    "each polyline, the extents as a frame, the y axis up. Given a point list (a name ending in\n"
    ".rak) as the only input, it draws that list and converts nothing.\n"
    "\n"
    "Exit status: 0 when every drawing was converted, 1 when any could not be, 2 for a usage error.\n"
    "\n"
    "Examples:\n"
    "  seawrack_polydump coast/map1.dxf\n"
    "      writes coast/map1.rak with the polylines of layer HA_6292\n"
    "  seawrack_polydump -l \"sea level\" -o sea.rak coast/map2.dxf\n"
    "  seawrack_polydump --list-layers coast/*.dxf\n"
    "  seawrack_polydump --svg map1.svg coast/map1.dxf\n";

constexpr const char* kUsage = "usage: seawrack_polydump [OPTIONS] DRAWING...  (--help lists the options)";

// The reader's name is read as text, so that a wrong one is refused with the names to choose from.
constexpr const char* kEntities = "entities";
constexpr const char* kWords = "words";
constexpr const char* kWorld = "world";
constexpr const char* kStored = "stored";

// The options read as text before they become CommandOptions' fields.
struct OptionTexts {
  std::string reader = kEntities;
  std::string geometry = kWorld;
  CLI::Option* geometry_option = nullptr;
  CLI::Option* arc_step_option = nullptr;
};

void declare_options(CLI::App& app, CommandOptions& options, OptionTexts& texts) {
  app.set_help_flag("-h,--help", "print this help and exit");
  app.add_option("-l,--layer", options.layer, "the layer code, byte for byte (letter case too); spaces allowed")
      ->type_name("CODE")
      ->capture_default_str();
  app.add_option("-r,--reader", texts.reader, "entities: DXF groups, any DXF version; words: the dialogue's scan")
      ->type_name("entities|words")
      ->check(CLI::IsMember({kEntities, kWords}).description(""))
      ->capture_default_str();
  texts.geometry_option =
      app.add_option("--geometry", texts.geometry,
                     "world: model space as drawn, blocks placed, arcs; stored: every polyline as stored")
          ->type_name("world|stored")
          ->check(CLI::IsMember({kWorld, kStored}).description(""))
          ->capture_default_str();
  texts.arc_step_option =
      app.add_option("--arc-step", options.entity_reading.arc_step_degrees,
                     "world geometry: arcs drawn in equal parts of at most this angle (over 0, up to 360)")
          ->type_name("DEGREES")
          ->capture_default_str();
  CLI::Option* const output =
      app.add_option("-o,--output", options.output, "the point-list file of a single drawing; - is standard output")
          ->type_name("PATH");
  CLI::Option* const list =
      app.add_flag("--list-layers", options.list_layers, "convert nothing: list the layers that hold polylines");
  output->excludes(list);
  app.add_option("--svg", options.picture, "also draw the point list of a single drawing, or a .rak given alone, as SVG")
      ->type_name("PATH")
      ->excludes(list);
  app.add_flag("-q,--quiet", options.quiet, "no summary lines");
  app.set_version_flag("--version", "seawrack_polydump " POLYDUMP_VERSION, "print the version and exit");
  app.add_option("DRAWING", options.drawings, "the ASCII DXF drawings; - reads standard input")
      ->type_name("")
      ->required();
}

// What the options ask that no run can do, or nothing.
std::string usage_problem(const CommandOptions& options, const OptionTexts& texts) {
  if (!options.output.empty() && options.drawings.size() > 1) {
    return "--output names the point-list file of a single drawing, and " + std::to_string(options.drawings.size()) +
           " drawings were given";
  }
  if (!options.picture.empty()) {
    if (options.drawings.size() > 1) {
      return "--svg draws a single drawing, and " + std::to_string(options.drawings.size()) + " drawings were given";
    }
    if (options.picture == kStandardStream) {
      return "--svg needs a file: the picture's start is written last, which standard output (-) cannot take";
    }
    if (!options.output.empty() && has_extension(options.drawings[0], kPointListExtension)) {
      return "--output names a point-list file, and a point list given with --svg is only drawn";
    }
  }
  if (std::count(options.drawings.begin(), options.drawings.end(), kStandardStream) > 1) {
    return "standard input (-) can be read only once";
  }
  if (options.layer.size() >= GroupInput::kMaxLine) {
    return "a layer code has at most " + std::to_string(GroupInput::kMaxLine - 1) + " bytes, and this one has " +
           std::to_string(options.layer.size());
  }
  const double step = options.entity_reading.arc_step_degrees;
  if (!(step > 0.0 && step <= 360.0)) {
    return "--arc-step takes an angle in degrees over 0 and up to 360, and " + texts.arc_step_option->results().front() +
           " is not one";
  }
  if (options.reader == Reader::words) {
    for (const CLI::Option* option : {texts.geometry_option, texts.arc_step_option}) {
      if (option->count() != 0) return option->get_name() + " belongs to the entity reader, not to --reader words";
    }
    const std::string problem = word_code_problem(options.layer);
    if (!problem.empty()) {
      return "--reader words takes the layer code as the dialogue does, one word of at most " +
             std::to_string(kLongestWordCode) + " characters; \"" + options.layer + "\" " + problem;
    }
    if (options.list_layers &&
        std::find(options.drawings.begin(), options.drawings.end(), kStandardStream) != options.drawings.end()) {
      return "--list-layers with --reader words reads a drawing once for each layer, which standard input "
             "(-) cannot give";
    }
  }
  return {};
}

int usage_error(std::string_view problem) {
  tell(std::string(problem) + "\n" + kUsage);
  return kExitUsage;
}

}  // namespace

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandOptions& options) {
  CLI::App app(kDescription, "seawrack_polydump");
  app.footer(kFooter);
  OptionTexts texts;
  declare_options(app, options, texts);
  // CLI11 reports through exceptions; they end here, and nothing else in the program throws.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) return usage_error(e.what());
    // The help or the version, which CLI11 writes itself.
    std::ostringstream out, err;
    app.exit(e, out, err);
    const int error = write_output(out.str());
    if (error == 0) return kExitSuccess;
    tell("cannot write standard output: " + error_text(error));
    return kExitFailure;
  }
  options.reader = texts.reader == kWords ? Reader::words : Reader::entities;
  options.entity_reading.geometry = texts.geometry == kStored ? Geometry::stored : Geometry::world;
  const std::string problem = usage_problem(options, texts);
  if (!problem.empty()) return usage_error(problem);
  return std::nullopt;
}

std::string shown_path(std::string_view path, bool output) {
  if (path == kStandardStream) return output ? "standard output" : "standard input";
  return std::string(path);
}

}  // namespace polydump
