/*
 * Reads the command line into CommandOptions with CLI11. declare_options binds each option to a
 * CommandOptions field, or to an OptionTexts string or CLI::Option pointer whose value is
 * converted after parsing. parse_command_line parses the arguments as arguments_last_first orders
 * them, then turns the texts into enums, layer codes, an encoding, a join tolerance and numbers,
 * and runs usage_problem last. The help, the version and every refusal end the parse with a
 * returned exit status; on success nothing is returned and options is filled. given_layers reads
 * the layer codes a second time from argv where its bytes differ from the typed arguments.
 */
#include "ways_in/command_line/command_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/typed_arguments.h"
#include "readers/entities/group_input.h"
#include "text/shown_text.h"
#include "ways_in/command_line/exit_status.h"
#include "ways_in/command_line/output_name.h"
#include "ways_in/command_line/plain_number.h"
#include "ways_in/command_line/standard_streams.h"
#include "ways_in/command_line/word_code.h"

namespace polydump {
namespace {

// Shown by --help above the options, as the App's description; kFooter follows the options.
constexpr const char* kDescription =
    "Converts ASCII DXF drawings into .rak point-list files: the extents of each drawing and the\n"
    "vertices of every polyline on one layer, or on several (-l given again), in file order.\n"
    "Started without arguments, it asks for one drawing on the console instead.\n";

// Its exit-status paragraph mirrors the refusals made by CLI11 and by the checks in this file, so
// a check that is added or changed changes this text too.
constexpr const char* kFooter =
    "Each drawing is converted to its own point-list file: by default the drawing's path with its\n"
    ".dxf extension (any letter case) replaced by .rak, or .rak added; standard output for a drawing\n"
    "read from standard input. The file is written under a temporary name beside it, flushed to the\n"
    "disk, and takes its place only when complete, keeping the replaced file's mode; a link is\n"
    "followed. A folder or a file you may not write is refused before the drawing is read. A device\n"
    "or a pipe (/dev/null, a FIFO, NUL) is written as it is; /dev/stdout writes to standard output.\n"
    "Ctrl-C, SIGTERM and SIGHUP remove the temporary files. After each drawing a summary line goes\n"
    "to standard error.\n"
    "A run of over a second shows a line on standard error, when it is a terminal, that rewrites\n"
    "itself a few times a second: the drawings done of those given, the megabytes read (of 10^6\n"
    "bytes), the rate, and the share read of a single drawing; it is erased before every other\n"
    "line, and at the end. -q turns it off, as --progress never does; --progress always shows it\n"
    "in a log as well.\n"
    "Several drawings are converted at a time (-j); their lines come in the order given, and\n"
    "the files and the exit status are those of converting them one after another. A drawing\n"
    "file of 16 MiB or more is read by the entity reader in pieces on several threads, with\n"
    "the records, lines and failures of one pass.\n"
    "\n"
    "The entity reader writes what model space shows (--geometry world): blocks placed at their\n"
    "INSERTs, object coordinates turned into world coordinates, arcs (bulges) in equal parts of at\n"
    "most --arc-step degrees, closed polylines closed. --geometry stored writes every polyline of\n"
    "the layer as the drawing stores it, in any section, at block coordinates.\n"
    "The world geometry draws each entity of the kinds --entities names as a point list of its own,\n"
    "in file order: a LINE's two points; an ARC counterclockwise from its start angle to its end\n"
    "angle and a CIRCLE from angle 0, in n = max(1, ceil(angle / step - 1e-9)) equal parts (a circle\n"
    "at least 3), the step being --arc-step; an ELLIPSE in equal steps of its parameter, the step\n"
    "times its axis ratio; a SPLINE as the NURBS curve of its knots, control points and weights,\n"
    "each span in parts by the angle its control points turn (fit points alone: straight segments);\n"
    "on request each boundary path of a HATCH as a closed outline, and a POINT as one point. A\n"
    "curve whose values cannot describe it draws nothing, with a warning.\n"
    "\n"
    "The word scan gives exactly the file that the dialogue gives, for drawings in the layout of\n"
    "AutoCAD R12 and earlier; it takes one layer code as the dialogue does, one word of at most 11\n"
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
    "reader every layer of the point lists it writes (in the world geometry those of every kind\n"
    "drawn, placed copies, arc points and closings counted), for the word scan every layer of a\n"
    "POLYLINE or VERTEX entity\n"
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
    "Numbers: -j takes decimal digits (8); --arc-step decimal digits with an optional sign, point\n"
    "and exponent (2.5, +2, 1e-3); no blanks, no hexadecimal, no words such as inf. An option\n"
    "given again takes the place of its earlier value, every value read; -l gathers codes.\n"
    "\n"
    "Exit status: 0 when every drawing was converted; 1 when any could not be; 2 for a usage error:\n"
    "an unknown option, a missing argument, an empty path, layer code or encoding name, a value\n"
    "that --reader or --geometry does not take, --list-layers with -o or --svg, -o or --svg with\n"
    "several drawings, --svg -, -o with a .rak that --svg draws, standard input given twice, a .rak\n"
    "given without --svg or -o, a layer code longer than 4095 bytes, an unknown --encoding, a -j\n"
    "that is not a whole number from 1 to 256, an --arc-step that is not a number over 0 and up to\n"
    "360, an unknown kind for --entities or one other than polyline with --geometry stored, a\n"
    "negative or unreadable --join-tolerance, --join with a point list to draw, --geometry,\n"
    "--arc-step, --entities or --join with --reader words, several -l with --reader words, a code\n"
    "that --reader words cannot take, or --list-layers with --reader words of standard input; 128 +\n"
    "n when ended by signal n.\n"
    "\n"
    "Examples:\n"
    "  seawrack_polydump coast/map1.dxf\n"
    "      writes coast/map1.rak with the polylines of layer HA_6292\n"
    "  seawrack_polydump -l \"sea level\" -o sea.rak coast/map2.dxf\n"
    "  seawrack_polydump -l HA_6292 -l ha_6292 coast/*.dxf\n"
    "      the polylines of both layers, in the order the drawing holds them\n"
    "  seawrack_polydump --list-layers coast/*.dxf\n"
    "  seawrack_polydump --svg map1.svg coast/map1.dxf\n"
    "  seawrack_polydump --geometry stored -o stored.rak coast/map1.dxf\n"
    "  seawrack_polydump --entities polyline,line coast/map1.dxf\n"
    "  seawrack_polydump --join -l SHORE coast/map1.dxf\n";

// usage_error writes this line after every usage error's message.
constexpr const char* kUsage = "usage: seawrack_polydump [OPTIONS] DRAWING...  (--help lists the options)";

// The reader's name is read as text, so that a wrong one is refused with the names to choose from.
constexpr const char* kEntities = "entities";
// The texts that --reader, --geometry and --progress accept. IsMember checks each option against
// them, and parse_command_line compares against them to choose the enum values.
constexpr const char* kWords = "words";
constexpr const char* kWorld = "world";
constexpr const char* kStored = "stored";
// Shown as -l's default in the help and supplied by layer_codes when no -l is given.
constexpr const char* kDefaultLayer = "HA_6292";
constexpr const char* kAuto = "auto";
constexpr const char* kAlways = "always";
constexpr const char* kNever = "never";

// The options read as text before they become CommandOptions' fields.
struct OptionTexts {
  std::vector<std::string> layers;  // every -l, in the order given
  // These initial values are what an option that was not given leaves: the entity reader, world
  // geometry and automatic progress.
  std::string reader = kEntities;
  std::string encoding;
  std::string geometry = kWorld;
  std::string progress = kAuto;
  // The CLI::Option pointers let count() tell whether an option was given at all, not just what
  // value it left; declare_options sets each one.
  CLI::Option* geometry_option = nullptr;
  // --arc-step and -j bind no variable. number_problem reads their texts from results().
  CLI::Option* arc_step_option = nullptr;
  CLI::Option* jobs_option = nullptr;
  // The default kinds as kinds_named reads them; hatch and point are not in it.
  std::string entities = "polyline,line,arc,circle,ellipse,spline";
  CLI::Option* entities_option = nullptr;
  bool join = false;
  CLI::Option* join_option = nullptr;
  CLI::Option* join_tolerance_option = nullptr;
  // Stays empty without --join-tolerance, and then the default JoinTolerance applies.
  std::string join_tolerance;
};

// The processors the system reports, as many threads as a run takes.
unsigned processors() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostJobs); }

// A number as the help shows a default: its shortest decimal text.
std::string number_text(double value) {
  char text[32];  // the longest shortest text of a double is 24 characters
  // to_chars with no format gives the shortest text that reads back as the same double, and ptr
  // marks its end; for example 2.5 gives "2.5".
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// What is wrong with a number that an option was given as text, or nothing.
using RangeCheck = std::function<std::string(double number, const std::string& text)>;

// Reads each value given to a number option in its forms (parse_plain_number) and checks it
// with range; the last one counts. What is wrong with the first refused, or nothing, and value
// untouched when none was given.
std::string number_problem(const CLI::Option* option, bool allow_sign, bool allow_fraction, const RangeCheck& range,
                           double& value) {
  // Every value given is checked, so "-j 4 -j x" is refused even though 4 came first. value ends
  // as the last value given. When the option was not given, the loop does not run and value keeps
  // what it held.
  for (const std::string& text : option->results()) {
    // allow_sign and allow_fraction decide which forms are accepted: -j passes false for both,
    // --arc-step true for both.
    const PlainNumber number = parse_plain_number(option->get_name(), text, allow_sign, allow_fraction);
    if (!number.problem.empty()) return number.problem;
    // range receives the text as typed, so its message quotes the value unchanged.
    if (std::string problem = range(number.value, text); !problem.empty()) return problem;
    value = number.value;
  }
  return {};
}

// What is wrong with the values of the number options, or nothing; the values in options.
std::string number_values(const OptionTexts& texts, CommandOptions& options) {
  // The value is read into a double first so that the range check sees it before it is narrowed.
  // For example "8" gives 8.0, lies within 1 to kMostJobs, and becomes 8.
  double jobs = options.jobs;
  const RangeCheck threads = [](double number, const std::string& text) {
    if (number >= 1 && number <= kMostJobs) return std::string();
    return "--jobs: takes a number of threads from 1 to " + std::to_string(kMostJobs) + ", not \"" + text + "\"";
  };
  // When -j is refused, the function returns at once and --arc-step is not checked.
  if (std::string problem = number_problem(texts.jobs_option, false, false, threads, jobs); !problem.empty()) {
    return problem;
  }
  // This line is reached only after the check passed, so the value lies between 1 and kMostJobs
  // before the cast.
  options.jobs = static_cast<unsigned>(jobs);
  const RangeCheck angle = [](double number, const std::string& text) {
    if (number > 0.0 && number <= 360.0) return std::string();
    return "--arc-step takes an angle in degrees over 0 and up to 360, and " + text + " is not one";
  };
  // number_problem writes straight into arc_step_degrees, which keeps its default when --arc-step
  // is not given.
  return number_problem(texts.arc_step_option, true, true, angle, options.entity_reading.arc_step_degrees);
}

// An empty value names nothing, and would otherwise pass for an option not given. CLI11 puts
// the option's name before the text.
CLI::Validator names_something(const std::string& what) {
  // The validator returns the message as its error, and empty text means the value passes. The
  // empty description keeps the validator out of the help.
  return CLI::Validator([what](const std::string& value) { return value.empty() ? what : std::string(); }, "");
}

// Called twice in a run: by parse_command_line, and by given_layers on a fresh App so that both
// parses read the same options. options must already hold its defaults, because the help texts
// take --arc-step's default from it.
void declare_options(CLI::App& app, CommandOptions& options, OptionTexts& texts) {
  // An option given again takes the place of its earlier value, as in most programs; -l and
  // the drawings gather.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help", "print this help and exit");
  // TakeAll overrides the TakeLast default so that every -l gathers. expected(1) and
  // allow_extra_args(false) make each -l take one argument, so the next word stays a drawing.
  // default_str only shows the default in the help: texts.layers stays empty without -l, and
  // layer_codes supplies the default.
  app.add_option("-l,--layer", texts.layers,
                 "the layer code, as typed or as a list shows the name (letter case counts); spaces allowed; "
                 "given again, the layers of every code")
      ->type_name("CODE")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(names_something("an empty code names no layer"))
      ->default_str(kDefaultLayer);
  // Kept as text. parse_command_line looks the name up only when the option was counted.
  app.add_option("--encoding", texts.encoding,
                 "the encoding of the drawings' layer names, in place of the one their headers tell: " +
                     std::string(kEncodingNames))
      ->type_name("NAME")
      ->check(names_something("an empty name names no encoding"));
  // IsMember refuses any other name and lists the choices. capture_default_str shows the initial
  // texts.reader as the default.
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
  // The help's default is the current arc_step_degrees as number_text writes it.
  texts.arc_step_option =
      app.add_option("--arc-step", "world geometry: arcs drawn in equal parts of at most this angle (over 0, up to 360)")
          ->type_name("DEGREES")
          ->default_str(number_text(options.entity_reading.arc_step_degrees));
  texts.entities_option =
      app.add_option("--entities", texts.entities,
                     "the kinds drawn, comma-separated: polyline, line, arc, circle, ellipse, spline, hatch, point, "
                     "or all")
          ->type_name("KINDS")
          ->capture_default_str();
  CLI::Option* const output =
      app.add_option("-o,--output", options.output, "the point-list file of a single drawing; - is standard output")
          ->type_name("PATH")
          ->check(names_something("an empty path names no file (- is standard output)"));
  CLI::Option* const list =
      app.add_flag("--list-layers", options.list_layers, "convert nothing: list the layers that hold polylines");
  // --output and --svg each exclude --list-layers, so CLI11 refuses either one used with it before
  // usage_problem runs.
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
  app.add_flag("-q,--quiet", options.quiet, "no summary lines, no progress line");
  app.add_option("--progress", texts.progress,
                 "a line on standard error that tells how a run of over a second goes: auto: when it is a "
                 "terminal and not with -q; always: also in a log")
      ->type_name("auto|always|never")
      ->check(CLI::IsMember({kAuto, kAlways, kNever}).description(""))
      ->capture_default_str();
  // No variable is bound here: number_values reads the texts. Without -j, options.jobs keeps the
  // value that processors() gave it before declare_options.
  texts.jobs_option = app.add_option("-j,--jobs",
                                     "the most threads: drawings converted at once, or the pieces of a large drawing "
                                     "read at once; default: the number of processors")
                          ->type_name("N");
  // POLYDUMP_VERSION is joined to the literal before it, so it must expand to a string literal.
  // CLI11 reports the flag as a ParseError with exit code 0.
  app.set_version_flag("--version", "seawrack_polydump " POLYDUMP_VERSION, "print the version and exit");
  // required() turns a run with no drawing into a RequiredError. This positional option gathers
  // every argument that is left over.
  app.add_option("DRAWING", options.drawings, "the ASCII DXF drawings; - reads standard input")
      ->type_name("")
      ->required();
}

// What the options ask that no run can do, or nothing.
std::string usage_problem(const CommandOptions& options, const OptionTexts& texts) {
  // The checks run in this order, and only the first problem found is returned.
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
    // A .rak given with --svg is drawn, not converted, so a file named by -o would never be
    // written.
    if (!options.output.empty() && has_extension(options.drawings[0], kPointListExtension)) {
      return "--output names a point-list file, and a point list given with --svg is only drawn";
    }
  }
  // Without --svg, -o or --list-layers, a .rak input would be converted into a default output
  // name. With -o, a drawing whose name ends in .rak is converted into that file instead.
  if (options.picture.empty() && options.output.empty() && !options.list_layers) {
    const auto point_list = std::find_if(options.drawings.begin(), options.drawings.end(), [](const std::string& name) {
      return has_extension(name, kPointListExtension);
    });
    if (point_list != options.drawings.end()) {
      return *point_list + " is a point list, which --svg PATH draws; a drawing of that name is converted with -o "
             "PATH, not into " + default_output(*point_list);
    }
  }
  // Several drawings cannot share standard input.
  if (std::count(options.drawings.begin(), options.drawings.end(), kStandardStream) > 1) {
    return "standard input (-) can be read only once";
  }
  for (const LayerCode& code : options.layers) {
    // The byte form and the typed text must each stay under GroupInput::kMaxLine; the longer of
    // the two decides.
    if (const std::size_t size = std::max(code.bytes.size(), code.text.size()); size >= GroupInput::kMaxLine) {
      return "a layer code has at most " + std::to_string(GroupInput::kMaxLine - 1) + " bytes, and this one has " +
             std::to_string(size);
    }
  }
  std::string_view unknown;
  // kinds_named gives 0 for an unknown kind and leaves that kind's text in unknown.
  // parse_command_line calls it again at the end to store the kinds.
  const PathKinds kinds = kinds_named(texts.entities, unknown);
  if (kinds == 0) {
    return "--entities takes a comma-separated list of polyline, line, arc, circle, ellipse, spline, hatch, "
           "point or all, and \"" + shown_text(unknown, Quoting::quoted) + "\" is none of them";
  }
  // This applies only when --entities was given. Its default list names more kinds than polyline,
  // and stored geometry would otherwise refuse every run.
  if (options.entity_reading.geometry == Geometry::stored && texts.entities_option->count() != 0 &&
      kinds != kind_bit(PathKind::polyline)) {
    return "--geometry stored writes polylines alone, as the drawing stores them: --entities polyline";
  }
  if (options.join && !options.picture.empty() && has_extension(options.drawings[0], kPointListExtension)) {
    return "--join joins the point lists of a conversion, and a point list given with --svg is only drawn";
  }
  // Every entity-reader option that was given is refused. count() is used, so a value equal to the
  // default still counts.
  if (options.reader == Reader::words) {
    for (const CLI::Option* option : {texts.geometry_option, texts.arc_step_option, texts.entities_option,
                                      texts.join_option, texts.join_tolerance_option}) {
      if (option->count() != 0) return option->get_name() + " belongs to the entity reader, not to --reader words";
    }
    if (options.layers.size() > 1) {
      return "--reader words takes one layer code, as the dialogue does, and " + std::to_string(options.layers.size()) +
             " were given";
    }
    // front() always exists, because layer_codes returns at least the default code.
    const LayerCode& code = options.layers.front();
    // The bytes are what the scan compares with the drawing, so they are what is checked. The
    // message shows the typed text.
    const std::string problem = word_code_problem(code.bytes);
    if (!problem.empty()) {
      return "--reader words takes the layer code as the dialogue does, one word of at most " +
             std::to_string(kLongestWordCode) + " characters; \"" + shown_text(code.text, Quoting::quoted) + "\" " +
             problem;
    }
    // The words scan reads a drawing once for each layer, and standard input can be read only
    // once.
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
std::vector<std::string> arguments_last_first(const std::vector<std::string>& typed) {
  std::vector<std::string> arguments;
  bool options = true;  // until "--", after which every argument is a drawing
  // Starts at 1 to skip the program name.
  for (std::size_t i = 1; i < typed.size(); ++i) {
    std::string argument = typed[i];
    // Once "--" is seen, options stays false for every later argument, so a "--x=" after it stays
    // whole as a drawing name.
    options = options && argument != "--";
    // Only a long option whose first '=' is its last character counts. For example "--layer="
    // becomes "--layer" followed by "", while "--layer=a", "-l=", "--=" and "--a=b=" stay whole.
    const bool empty_value = options && argument.size() > 3 && argument.starts_with("--") &&
                             argument.find('=') == argument.size() - 1;
    if (empty_value) argument.pop_back();
    arguments.push_back(std::move(argument));
    // The empty value is pushed after the option's name, so after the reversal it still follows
    // the name.
    if (empty_value) arguments.emplace_back();
  }
  // CLI11's vector form of parse takes the arguments from the back, so the last argument comes
  // first.
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

// Writes the problem and the usage line together and returns kExitUsage, which parse_command_line
// passes back as the run's status.
int usage_error(std::string_view problem) {
  tell(std::string(problem) + "\n" + kUsage);
  return kExitUsage;
}

// The layer codes' bytes as the program is given them, where they differ from the arguments
// as typed (on Windows, in the system's code page): the same options read again from them.
// They count only where they stand for the code as typed, not for a look-alike ("map" given
// for "ｍａｐ"), which would take another layer; else a code's bytes are its UTF-8 text.
std::vector<std::string> given_layers(int argc, const char* const* argv, const std::vector<std::string>& typed,
                                      const std::vector<std::string>& texts) {
  // When every typed argument equals argv's, the bytes are the texts themselves and the second
  // parse is skipped.
  if (std::equal(typed.begin(), typed.end(), argv)) return texts;
  CLI::App app;
  CommandOptions options;
  OptionTexts given;
  // A fresh App with the same declarations reads argv the same way the typed arguments were read.
  declare_options(app, options, given);
  try {
    // The range includes the program name, which arguments_last_first skips, just as it does for
    // typed.
    app.parse(arguments_last_first({argv, argv + argc}));
  } catch (const CLI::ParseError&) {
    return texts;
  }
  // With a different count of -l, the codes cannot be paired, so the texts stand.
  if (given.layers.size() != texts.size()) return texts;
  std::vector<std::string> bytes;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // For each code, the given bytes are used only when given_bytes_are_typed accepts them for
    // that text; otherwise the UTF-8 text stands.
    bytes.push_back(given_bytes_are_typed(given.layers[i], texts[i]) ? given.layers[i] : texts[i]);
  }
  return bytes;
}

// The codes given, each once, in the order first given; the default code when none was.
std::vector<LayerCode> layer_codes(int argc, const char* const* argv, const std::vector<std::string>& typed,
                                   std::vector<std::string> texts) {
  // Without -l the default code is used, for both its bytes and its text.
  if (texts.empty()) texts.emplace_back(kDefaultLayer);
  const std::vector<std::string> bytes = given_layers(argc, argv, typed, texts);
  std::vector<LayerCode> codes;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // A code is dropped only when both its bytes and its text match an earlier code. For example
    // "-l A -l B -l A" keeps A and B, in that order.
    const bool met = std::any_of(codes.begin(), codes.end(), [&](const LayerCode& code) {
      return code.bytes == bytes[i] && code.text == texts[i];
    });
    if (!met) codes.push_back({bytes[i], texts[i]});
  }
  return codes;
}

}  // namespace

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandOptions& options) {
  CLI::App app(kDescription, "seawrack_polydump");
  app.footer(kFooter);
  OptionTexts texts;
  // Set before parsing, so it stays when -j is not given, because number_values starts from it.
  options.jobs = processors();
  declare_options(app, options, texts);
  // CLI11 reports through exceptions; they end here. The program throws none itself (a thread
  // that the system refuses ends in run_in_order).
  const std::vector<std::string> typed = typed_arguments(argc, argv);
  try {
    app.parse(arguments_last_first(typed));
  } catch (const CLI::RequiredError& e) {
    // "-x.dxf" alone is an unknown option, not a missing drawing, though CLI11 finds the missing
    // drawing first.
    if (!app.remaining().empty()) return usage_error(CLI::ExtrasError(app.remaining()).what());
    return usage_error(e.what());
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for the help and the version too, with exit code 0; any other code is a usage
    // error.
    if (e.get_exit_code() != 0) return usage_error(e.what());
    // The help or the version, which CLI11 writes itself.
    std::ostringstream out, err;
    // The help or version text is collected in a stream and sent through write_output, so that a
    // failed write to standard output is reported and gives kExitFailure.
    app.exit(e, out, err);
    const int error = write_output(out.str());
    if (error == 0) return kExitSuccess;
    tell("cannot write standard output: " + error_text(error));
    return kExitFailure;
  }
  // IsMember has already limited these texts, so anything other than the named choice is the
  // default.
  options.reader = texts.reader == kWords ? Reader::words : Reader::entities;
  options.entity_reading.geometry = texts.geometry == kStored ? Geometry::stored : Geometry::world;
  options.progress = texts.progress == kAlways  ? Progress::always
                     : texts.progress == kNever ? Progress::never
                                                : Progress::automatic;
  options.layers = layer_codes(argc, argv, typed, texts.layers);
  // Only when --encoding was given; otherwise options.encoding stays empty and each drawing's
  // header decides.
  if (app.count("--encoding") != 0) {
    options.encoding = encoding_named(texts.encoding);
    if (!options.encoding) {
      return usage_error("--encoding: \"" + shown_text(texts.encoding, Quoting::quoted) +
                         "\" is no encoding this program knows; it knows " + std::string(kEncodingNames));
    }
  }
  // --join-tolerance alone also turns joining on. Without it, the default JoinTolerance is used.
  if (texts.join_option->count() != 0 || texts.join_tolerance_option->count() != 0) {
    // from_text leaves join empty for a text it cannot take, and the message below reports that
    // text.
    options.join = texts.join_tolerance_option->count() != 0 ? JoinTolerance::from_text(texts.join_tolerance)
                                                             : JoinTolerance();
    if (!options.join) {
      return usage_error("--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, "
                         "and \"" + shown_text(texts.join_tolerance, Quoting::quoted) + "\" is not one");
    }
  }
  // The numbers are checked before usage_problem, so a bad -j or --arc-step is reported before any
  // other conflict.
  if (const std::string problem = number_values(texts, options); !problem.empty()) return usage_error(problem);
  if (const std::string problem = usage_problem(options, texts); !problem.empty()) return usage_error(problem);
  std::string_view unknown;
  // usage_problem has already refused an unknown kind, so unknown is ignored here and the kinds
  // stored are never 0.
  options.entity_reading.kinds = kinds_named(texts.entities, unknown);
  return std::nullopt;
}

// "-" names a standard stream, and output decides which one: for example "-" with output false is
// shown as "standard input". Any other path is shown through shown_text.
std::string shown_path(std::string_view path, bool output) {
  if (path == kStandardStream) return output ? "standard output" : "standard input";
  return shown_text(path);
}

}  // namespace polydump
