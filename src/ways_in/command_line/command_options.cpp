#include "ways_in/command_line/command_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <thread>

#include "platform/typed_arguments.h"
#include "readers/entities/group_input.h"
#include "text/shown_text.h"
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
    "read from standard input. The file is written under a temporary name beside it, flushed to the\n"
    "disk, and takes its place only when complete, keeping the replaced file's mode; a link is\n"
    "followed. A folder or a file you may not write is refused before the drawing is read. A device\n"
    "or a pipe (/dev/null, a FIFO, NUL) is written as it is; /dev/stdout writes to standard output.\n"
    "Ctrl-C, SIGTERM and SIGHUP remove the temporary files. After each drawing a summary line goes\n"
    "to standard error.\n"
    "Several drawings are converted at a time (-j); their lines come in the order given, and\n"
    "the files and the exit status are those of converting them one after another. A drawing\n"
    "file of 16 MiB or more is read by the entity reader in pieces on several threads, with\n"
    "the records, lines and failures of one pass.\n"
    "\n"
    "The entity reader writes what model space shows (--geometry world): blocks placed at their\n"
    "INSERTs, object coordinates turned into world coordinates, arcs (bulges) in equal parts of at\n"
    "most --arc-step degrees, closed polylines closed. --geometry stored writes every polyline of\n"
    "the layer as the drawing stores it, in any section, at block coordinates.\n"
    "\n"
    "The word scan gives exactly the file that the dialogue gives, for drawings in the layout of\n"
    "AutoCAD R12 and earlier; it takes a layer code as the dialogue does, one word of at most 11\n"
    "characters, compared with the drawing's bytes.\n"
    "\n"
    "Layer names: the entity reader takes the polylines of every layer whose name is the code as\n"
    "typed, read in the drawing's encoding (UTF-8 from AutoCAD 2007, $ACADVER AC1021; before that\n"
    "the code page of $DWGCODEPAGE, ANSI_1252 when the header names none or one unknown; \\U+XXXX\n"
    "in a name is that character), or whose name is the code's bytes, or whose name a layer list\n"
    "shows as the code. Lists, summary lines and pictures show names in UTF-8, with \\t, \\n, \\r\n"
    "for a tab, a line feed, a carriage return, \\xHH for another control byte or a byte that the\n"
    "code page cannot decode, \\\\ for a backslash that could be taken for the start of one of\n"
    "these, and \\\" for a quotation mark between quotation marks: give a listed name to -l as it\n"
    "is shown, in single quotes in a shell. Paths in messages are shown so too.\n"
    "\n"
    "--list-layers prints one line a layer, sorted by the bytes of the names in the drawing:\n"
    "  LAYER<TAB>POLYLINES<TAB>VERTICES\n"
    "with the polylines and vertices that the reader would write for that layer: for the entity\n"
    "reader every layer of the polylines it writes (in the world geometry, placed copies, arc\n"
    "points and closings counted), for the word scan every layer of a POLYLINE or VERTEX entity\n"
    "(0 and 0 where the scan finds nothing or cannot take the code).\n"
    "The word scan reads the drawing once for each layer: not from standard input or a pipe.\n"
    "With several drawings, each drawing's lines follow a line that holds its name and a colon.\n"
    "A list holds at most 8 MiB of names, each layer counted with 128 bytes more; the word scan,\n"
    "which reads the drawing once for each layer, lists at most 1000 layers.\n"
    "\n"
    "--join chains the point lists that meet end to end, as the point list writes them: ends meet\n"
    "when their values, read as whole millionths, differ by at most D x 10^6 (--join-tolerance D,\n"
    "default 0.000001, D = 0 for ends written alike) in x and in y. Greedy, in output order: a chain\n"
    "takes at its end the first unused list whose first (or else, reversed, last) point meets its\n"
    "last point, then likewise at its start; the shared vertex is written once; a chain whose ends\n"
    "meet is closed. Closed lists and one-point lists stay as they are, in their places. The lists\n"
    "are held until the drawing ends, 16 bytes a point (doc/joining.md).\n"
    "\n"
    "--svg draws what goes into the point list of a single drawing as an SVG picture: a line for\n"
    "each polyline, the extents as a frame, the y axis up. Given a point list (a name ending in\n"
    ".rak) as the only input, it draws that list and converts nothing.\n"
    "\n"
    "Exit status: 0 when every drawing was converted; 1 when any could not be; 2 for a usage error:\n"
    "an unknown option, a missing argument, an empty path or layer code, -o or --svg with several\n"
    "drawings, --svg -, a .rak given without --svg or -o, a layer code longer than 4095 bytes, a\n"
    "code that --reader words cannot take, a negative or unreadable --join-tolerance, or --join\n"
    "with --reader words or with a point list to draw; 128 + n when ended by signal n.\n"
    "\n"
    "Examples:\n"
    "  seawrack_polydump coast/map1.dxf\n"
    "      writes coast/map1.rak with the polylines of layer HA_6292\n"
    "  seawrack_polydump -l \"sea level\" -o sea.rak coast/map2.dxf\n"
    "  seawrack_polydump --list-layers coast/*.dxf\n"
    "  seawrack_polydump --svg map1.svg coast/map1.dxf\n"
    "  seawrack_polydump --geometry stored -o stored.rak coast/map1.dxf\n"
    "  seawrack_polydump --join -l SHORE coast/map1.dxf\n";

constexpr const char* kUsage = "usage: seawrack_polydump [OPTIONS] DRAWING...  (--help lists the options)";

// The reader's name is read as text, so that a wrong one is refused with the names to choose from.
constexpr const char* kEntities = "entities";
constexpr const char* kWords = "words";
constexpr const char* kWorld = "world";
constexpr const char* kStored = "stored";

// The options read as text before they become CommandOptions' fields.
struct OptionTexts {
  std::string reader = kEntities;
  std::string encoding;
  std::string geometry = kWorld;
  CLI::Option* geometry_option = nullptr;
  CLI::Option* arc_step_option = nullptr;
  bool join = false;
  CLI::Option* join_option = nullptr;
  CLI::Option* join_tolerance_option = nullptr;
  std::string join_tolerance;
};

// The processors the system reports, as many threads as a run takes.
unsigned processors() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostJobs); }

// What is wrong with the text of -j, or nothing.
std::string jobs_problem(const std::string& text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs) {
    return "takes a number of threads from 1 to " + std::to_string(kMostJobs) + ", not \"" + text + "\"";
  }
  return {};
}

// An empty value names nothing, and would otherwise pass for an option not given. CLI11 puts
// the option's name before the text.
CLI::Validator names_something(const std::string& what) {
  return CLI::Validator([what](const std::string& value) { return value.empty() ? what : std::string(); }, "");
}

void declare_options(CLI::App& app, CommandOptions& options, OptionTexts& texts) {
  app.set_help_flag("-h,--help", "print this help and exit");
  app.add_option("-l,--layer", options.layer,
                 "the layer code, as typed or as a list shows the name (letter case counts); spaces allowed")
      ->type_name("CODE")
      ->check(names_something("an empty code names no layer"))
      ->capture_default_str();
  app.add_option("--encoding", texts.encoding,
                 "the encoding of the drawings' layer names, in place of the one their headers tell: " +
                     std::string(kEncodingNames))
      ->type_name("NAME")
      ->check(names_something("an empty name names no encoding"));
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
          ->type_name("PATH")
          ->check(names_something("an empty path names no file (- is standard output)"));
  CLI::Option* const list =
      app.add_flag("--list-layers", options.list_layers, "convert nothing: list the layers that hold polylines");
  output->excludes(list);
  app.add_option("--svg", options.picture, "also draw the point list of a single drawing, or a .rak given alone, as SVG")
      ->type_name("PATH")
      ->check(names_something("an empty path names no file"))
      ->excludes(list);
  texts.join_option =
      app.add_flag("--join", texts.join, "chain the point lists that meet end to end (doc/joining.md)");
  texts.join_tolerance_option =
      app.add_option("--join-tolerance", texts.join_tolerance,
                     "--join: ends meet within this distance, in drawing units, a decimal; default 0.000001")
          ->type_name("D");
  app.add_flag("-q,--quiet", options.quiet, "no summary lines");
  app.add_option("-j,--jobs", options.jobs,
                 "the most threads: drawings converted at once, or the pieces of a large drawing read at once; "
                 "default: the number of processors")
      ->type_name("N")
      ->check(CLI::Validator(jobs_problem, ""));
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
  if (options.picture.empty() && options.output.empty() && !options.list_layers) {
    const auto point_list = std::find_if(options.drawings.begin(), options.drawings.end(), [](const std::string& name) {
      return has_extension(name, kPointListExtension);
    });
    if (point_list != options.drawings.end()) {
      return *point_list + " is a point list, which --svg PATH draws; a drawing of that name is converted with -o "
             "PATH, not into " + default_output(*point_list);
    }
  }
  if (std::count(options.drawings.begin(), options.drawings.end(), kStandardStream) > 1) {
    return "standard input (-) can be read only once";
  }
  if (const std::size_t size = std::max(options.layer.size(), options.layer_text.size());
      size >= GroupInput::kMaxLine) {
    return "a layer code has at most " + std::to_string(GroupInput::kMaxLine - 1) + " bytes, and this one has " +
           std::to_string(size);
  }
  const double step = options.entity_reading.arc_step_degrees;
  if (!(step > 0.0 && step <= 360.0)) {
    const std::string& given = texts.arc_step_option->results().front();
    return "--arc-step takes an angle in degrees over 0 and up to 360, and " + given + " is not one";
  }
  if (options.join && !options.picture.empty() && has_extension(options.drawings[0], kPointListExtension)) {
    return "--join joins the point lists of a conversion, and a point list given with --svg is only drawn";
  }
  if (options.reader == Reader::words) {
    for (const CLI::Option* option :
         {texts.geometry_option, texts.arc_step_option, texts.join_option, texts.join_tolerance_option}) {
      if (option->count() != 0) return option->get_name() + " belongs to the entity reader, not to --reader words";
    }
    const std::string problem = word_code_problem(options.layer);
    if (!problem.empty()) {
      return "--reader words takes the layer code as the dialogue does, one word of at most " +
             std::to_string(kLongestWordCode) + " characters; \"" + shown_text(options.layer_text, Quoting::quoted) +
             "\" " + problem;
    }
    if (options.list_layers &&
        std::find(options.drawings.begin(), options.drawings.end(), kStandardStream) != options.drawings.end()) {
      return "--list-layers with --reader words reads a drawing once for each layer, which standard input "
             "(-) cannot give";
    }
  }
  return {};
}

// The arguments as CLI11 reads them, last first. "--layer=" is given to it as "--layer" and an
// empty value: CLI11 would take the next argument as the value instead, and convert a drawing
// into a layer code.
std::vector<std::string> arguments_last_first(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  bool options = true;  // until "--", after which every argument is a drawing
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    options = options && argument != "--";
    const bool empty_value = options && argument.size() > 3 && argument.starts_with("--") &&
                             argument.find('=') == argument.size() - 1;
    if (empty_value) argument.pop_back();
    arguments.push_back(std::move(argument));
    if (empty_value) arguments.emplace_back();
  }
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

int usage_error(std::string_view problem) {
  tell(std::string(problem) + "\n" + kUsage);
  return kExitUsage;
}

// The layer code of the arguments as typed, where they differ from the arguments given (on
// Windows): the same options read again from them.
std::string typed_layer(int argc, const char* const* argv, const std::string& given) {
  const std::vector<std::string> typed = typed_arguments(argc, argv);
  if (std::equal(typed.begin(), typed.end(), argv)) return given;
  std::vector<const char*> typed_argv;
  for (const std::string& argument : typed) typed_argv.push_back(argument.c_str());
  CLI::App app;
  CommandOptions options;
  OptionTexts texts;
  declare_options(app, options, texts);
  try {
    app.parse(argc, typed_argv.data());
  } catch (const CLI::ParseError&) {
    return given;
  }
  return options.layer;
}

}  // namespace

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandOptions& options) {
  CLI::App app(kDescription, "seawrack_polydump");
  app.footer(kFooter);
  OptionTexts texts;
  options.jobs = processors();
  declare_options(app, options, texts);
  // CLI11 reports through exceptions; they end here. The program throws none itself (a thread
  // that the system refuses ends in run_in_order).
  try {
    app.parse(arguments_last_first(argc, argv));
  } catch (const CLI::RequiredError& e) {
    // "-x.dxf" alone is an unknown option, not a missing drawing, though CLI11 finds the missing
    // drawing first.
    if (!app.remaining().empty()) return usage_error(CLI::ExtrasError(app.remaining()).what());
    return usage_error(e.what());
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
  options.layer_text = typed_layer(argc, argv, options.layer);
  if (app.count("--encoding") != 0) {
    options.encoding = encoding_named(texts.encoding);
    if (!options.encoding) {
      return usage_error("--encoding: \"" + shown_text(texts.encoding, Quoting::quoted) +
                         "\" is no encoding this program knows; it knows " + std::string(kEncodingNames));
    }
  }
  if (texts.join_option->count() != 0 || texts.join_tolerance_option->count() != 0) {
    options.join = texts.join_tolerance_option->count() != 0 ? JoinTolerance::from_text(texts.join_tolerance)
                                                             : JoinTolerance();
    if (!options.join) {
      return usage_error("--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, "
                         "and \"" + shown_text(texts.join_tolerance, Quoting::quoted) + "\" is not one");
    }
  }
  const std::string problem = usage_problem(options, texts);
  if (!problem.empty()) return usage_error(problem);
  return std::nullopt;
}

std::string shown_path(std::string_view path, bool output) {
  if (path == kStandardStream) return output ? "standard output" : "standard input";
  return shown_text(path);
}

}  // namespace polydump
