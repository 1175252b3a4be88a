// The command line of the built program: each option's main road, the standard streams, the
// summary lines, the layer list, the usage errors, and the word scan giving the dialogue's
// bytes. Each run happens in a temporary directory with the drawings it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;



// Reads a test drawing by name from the folder the POLYDUMP_TESTDATA macro names. The macro has to
// be a string literal, because it is joined to "/" by literal concatenation before the std::string
// is built.
std::string test_data(const std::string& name) { return read_file(POLYDUMP_TESTDATA "/" + name); }

// A layer code with a space, on a POLYLINE in the R12 layout, and an LWPOLYLINE on ROADS.
const std::string kSeaDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOLYLINE\n8\nsea level\n66\n1\n"
    "0\nVERTEX\n8\nsea level\n10\n1.5\n20\n2.5\n"
    "0\nVERTEX\n8\nsea level\n10\n3\n20\n4\n"
    "0\nSEQEND\n"
    "0\nLWPOLYLINE\n8\nROADS\n90\n2\n10\n0\n20\n0\n10\n1\n20\n1\n"
    "0\nENDSEC\n0\nEOF\n";
// The point list expected for layer "sea level" alone. The POLYLINE's two vertices follow the "7
// 0.000000 0.000000" line that opens each polyline's records in these tests. The LWPOLYLINE on
// ROADS is not part of it.
const std::string kSeaRecords = records({"7 0.000000 0.000000", "1 1.500000 2.500000", "0 3.000000 4.000000"});


// Each row runs the program on one drawing and expects status 0, nothing on standard output, and a
// listing that equals the starting files plus the one output. Rows without -o show how the output
// name is made: a ".dxf" ending in any case becomes ".rak" ("maps/MAP1.DxF" gives
// "maps/MAP1.rak"). Any other name gets ".rak" added ("map1" gives "map1.rak", "map1.dxf.v2" gives
// "map1.dxf.v2.rak").
TEST(CommandLine, OptionsWriteThePointListTheyName) {
  // On the sample, in the R12 layout, both readers give the dialogue's bytes.
  const std::string dialogue_0 = convert(sample(), "0\n");
  // Answer 0 to the dialogue's menu gives the default layer's records. Answer 1 gives the records
  // that "-l ha_6292" has to match byte for byte.
  const std::string dialogue_1 = convert(sample(), "1\n");
  // One successful run: the arguments, the directory before the run, and the single file the run
  // adds or replaces.
  struct Case {
    std::vector<std::string> arguments;
    Files files;         // what the directory holds before
    std::string output;  // the file the run writes
    std::string records;
  };
  // The row with an earlier map1.rak checks that it is replaced. The row with "maps/old" checks
  // that a file already in the output's folder survives.
  const Case cases[] = {
      {{"map1.dxf"}, {{"map1.dxf", sample()}}, "map1.rak", dialogue_0},
      {{"map1.dxf"}, {{"map1.dxf", sample()}, {"map1.rak", "an earlier file"}}, "map1.rak", dialogue_0},
      {{"-l", "ha_6292", "map1.dxf"}, {{"map1.dxf", sample()}}, "map1.rak", dialogue_1},
      {{"--layer=sea level", "sea.dxf"}, {{"sea.dxf", kSeaDrawing}}, "sea.rak", kSeaRecords},
      {{"-o", "out.v2", "map1.dxf"}, {{"map1.dxf", sample()}}, "out.v2", dialogue_0},
      {{"map1.dxf", "--output", "maps/out"}, {{"map1.dxf", sample()}, {"maps/old", ""}}, "maps/out", dialogue_0},
      {{"maps/MAP1.DxF"}, {{"maps/MAP1.DxF", sample()}}, "maps/MAP1.rak", dialogue_0},
      {{"map1"}, {{"map1", sample()}}, "map1.rak", dialogue_0},
      {{"map1.dxf.v2"}, {{"map1.dxf.v2", sample()}}, "map1.dxf.v2.rak", dialogue_0},
      {{"-r", "words", "map1.dxf"}, {{"map1.dxf", sample()}}, "map1.rak", dialogue_0},
      {{"--reader", "entities", "-q", "map1.dxf"}, {{"map1.dxf", sample()}}, "map1.rak", dialogue_0},
      // A drawing named like a point list, its output named.
      {{"-o", "map1pts.rak", "map1.rak"}, {{"map1.rak", sample()}}, "map1pts.rak", dialogue_0},
  };
  for (const Case& c : cases) {
    // The trace prints the arguments, so a failed expectation names its row.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ProgramRun run(c.files, c.arguments);
    // Standard error is attached to the message, so a wrong status shows the program's own reason.
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(run.result.console, "");
    // Nothing else is left in the directory, no temporary file in particular.
    Files expected = c.files;
    // Assigning by key also replaces an entry already in the row's files. This is how the row with
    // "an earlier file" expects that file to be overwritten.
    expected[c.output] = c.records;
    EXPECT_EQ(run.dir.entries(), with_folders(expected));
  }
}

// "-" as the drawing reads standard input, and "-o -" writes the records to standard output. In
// every row the summary line still goes to the error stream. It has the form "source ->
// destination: N polylines, M vertices on layer", with the stream names written out in words.
TEST(CommandLine, StandardInputAndOutput) {
  const std::string dialogue = convert(sample(), "0\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string console;
    Files written;  // besides map1.dxf
    std::string summary;
  };
  // The third row has no input, because the drawing comes from map1.dxf. The last row reads
  // standard input but writes to a file, so the console stays empty.
  const Case cases[] = {
      {{"-"}, sample(), dialogue, {}, "standard input -> standard output: 2 polylines, 9 vertices on layer \"HA_6292\"\n"},
      {{"-r", "words", "-"}, sample(), dialogue, {}, "standard input -> standard output: 2 polylines, 9 vertices on layer \"HA_6292\"\n"},
      {{"-o", "-", "map1.dxf"}, "", dialogue, {}, "map1.dxf -> standard output: 2 polylines, 9 vertices on layer \"HA_6292\"\n"},
      {{"-o", "x.rak", "-"}, sample(), "", {{"x.rak", dialogue}}, "standard input -> x.rak: 2 polylines, 9 vertices on layer \"HA_6292\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // The row's input is passed in as the run's standard input.
    ProgramRun run({{"map1.dxf", sample()}}, c.arguments, c.input);
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(run.result.console, c.console);
    EXPECT_EQ(run.result.errors, c.summary);
    Files expected = c.written;
    // map1.dxf is added to the expected listing unchanged. An extra file, such as a map1.rak
    // written when the output was "-", fails the comparison.
    expected["map1.dxf"] = sample();
    EXPECT_EQ(run.dir.entries(), expected);
  }
}

// A run that finds nothing on the chosen layer still ends with status 0 and still creates in.rak.
// Its summary adds a hint: the layers that do hold polylines, an explanation of why the word scan
// missed, or a note that there are no polylines at all. "-q" removes the summary, hint included.
TEST(CommandLine, SummaryLineNamesTheLayersWithPolylinesWhenNothingWasFound) {
  // Ten layers of one polyline of one vertex each: more than a summary line names.
  std::string ten_layers = "0\nSECTION\n2\nENTITIES\n";
  // Makes layers "L0" to "L9", one LWPOLYLINE with one vertex at (1, 2) on each. No ENDSEC or EOF
  // follows, and the rows using this drawing still expect status 0.
  for (char layer = '0'; layer <= '9'; ++layer) ten_layers += std::string("0\nLWPOLYLINE\n8\nL") + layer + "\n10\n1\n20\n2\n";
  // A HEADER section only, so there is no polyline anywhere. The default world geometry reports
  // "model space shows no polylines". "--geometry stored" reports "the drawing holds no polylines"
  // instead.
  const std::string no_polylines = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n";
  // Layers are named in byte order, so "HA_6292" comes before "ROADS" and both come before
  // "ha_6292".
  const std::string map1_layers = "; layers with polylines: \"HA_6292\", \"ROADS\", \"ha_6292\"\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string drawing;
    std::string summary;
  };
  // In the ten-layer rows the hint names eight layers, L0 to L7, and then says "and more". The
  // ROADS row on kSeaDrawing gets a different hint. ROADS holds only an LWPOLYLINE, which the word
  // scan does not read, so the hint points to the entity reader.
  const Case cases[] = {
      {{"-l", "HA_6293", "in.dxf"}, sample(), "in.dxf -> in.rak: nothing on layer \"HA_6293\"" + map1_layers},
      // The word scan's own pass finds no layers; a second one, by the entity reader, does.
      {{"-r", "words", "-l", "HA_6293", "in.dxf"}, sample(), "in.dxf -> in.rak: nothing on layer \"HA_6293\"" + map1_layers},
      {{"-r", "words", "-l", "ROADS", "in.dxf"}, kSeaDrawing,
       "in.dxf -> in.rak: nothing on layer \"ROADS\", which holds polylines in a layout the word scan does not "
       "read (--reader entities reads them)\n"},
      // A name in the drawing's code page, typed in UTF-8.
      {{"-r", "words", "-l", "Берег", "in.dxf"},
       "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1251\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n"
       "\xC1\xE5\xF0\xE5\xE3\n0\nENDSEC\n",
       "in.dxf -> in.rak: nothing on layer \"Берег\", which the word scan does not find: it compares the drawing's "
       "bytes (--reader entities takes the code as typed)\n"},
      {{"-l", "ha_6292", "in.dxf"}, no_polylines, "in.dxf -> in.rak: nothing on layer \"ha_6292\"; model space shows no polylines\n"},
      {{"--geometry", "stored", "-l", "ha_6292", "in.dxf"}, no_polylines,
       "in.dxf -> in.rak: nothing on layer \"ha_6292\"; the drawing holds no polylines\n"},
      {{"-l", "X", "in.dxf"}, ten_layers,
       "in.dxf -> in.rak: nothing on layer \"X\"; layers with polylines: \"L0\", \"L1\", \"L2\", \"L3\", \"L4\", \"L5\", "
       "\"L6\", \"L7\" and more (--list-layers lists them)\n"},
      {{"-l", "L3", "in.dxf"}, ten_layers, "in.dxf -> in.rak: 1 polyline, 1 vertex on layer \"L3\"\n"},
      {{"-q", "-l", "X", "in.dxf"}, ten_layers, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ProgramRun run({{"in.dxf", c.drawing}}, c.arguments);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.errors, c.summary);
    // Even when no records are found, the output file is still expected to exist.
    EXPECT_TRUE(run.dir.exists("in.rak"));
  }
  // Standard input is read once, so the word scan cannot name the layers.
  ProgramRun run({}, {"-r", "words", "-l", "X", "-"}, sample());
  // The hint that needs a second reading is left out here. Standard input can be read only once,
  // so only the bare "nothing on layer" line remains.
  EXPECT_EQ(run.result.errors, "standard input -> standard output: nothing on layer \"X\"\n");
}

// With several "-l" codes, polylines are written in file order, whatever order the codes are given
// in. A repeated code counts once. A code that matches nothing does not stop the others, but the
// summary still names it. Codes are named in the order given. An option after the drawing ("-l A"
// in the second row) is still taken.
TEST(CommandLine, SeveralLayerCodesTakeTheLayersOfEachInFileOrder) {
  // Polylines of one vertex at x 1 to 4 on layers A, C, B, A; and the sample, whose two sea
  // layers the dialogue's menu offers.
  const std::string drawing =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nA\n10\n1\n20\n0\n0\nLWPOLYLINE\n8\nC\n10\n2\n20\n0\n"
      "0\nLWPOLYLINE\n8\nB\n10\n3\n20\n0\n0\nLWPOLYLINE\n8\nA\n10\n4\n20\n0\n0\nENDSEC\n0\nEOF\n";
  // The records of a one-vertex polyline at (x, 0). For example, at('3') gives "7 0.000000
  // 0.000000\n1 3.000000 0.000000".
  const auto at = [](char x) { return std::string("7 0.000000 0.000000\n1 ") + x + ".000000 0.000000"; };
  // Each name follows its polyline's position in the drawing: x = 1, 2, 3, 4 on layers A, C, B, A.
  const std::string a1 = at('1'), c = at('2'), b = at('3'), a2 = at('4');
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> polylines;  // the records expected, in file order
    std::string summary;
  };
  // Only the row with "-l C" expects c between a1 and a2. Every other row skips the polyline at x
  // = 2.
  const Case cases[] = {
      {{"-l", "A", "-l", "B", "in.dxf"}, {a1, b, a2}, "3 polylines, 3 vertices on layers \"A\", \"B\""},
      {{"--layer=B", "in.dxf", "-l", "A"}, {a1, b, a2}, "3 polylines, 3 vertices on layers \"B\", \"A\""},
      {{"-l", "A", "-l", "A", "in.dxf"}, {a1, a2}, "2 polylines, 2 vertices on layer \"A\""},
      {{"-l", "A", "-l", "nothing", "in.dxf"}, {a1, a2}, "2 polylines, 2 vertices on layers \"A\", \"nothing\""},
      {{"-l", "Y", "-l", "Z", "in.dxf"}, {},
       "nothing on layers \"Y\", \"Z\"; layers with polylines: \"A\", \"B\", \"C\""},
      {{"--geometry", "stored", "-l", "C", "-l", "A", "in.dxf"}, {a1, c, a2},
       "3 polylines, 3 vertices on layers \"C\", \"A\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ProgramRun run({{"in.dxf", drawing}}, c.arguments);
    EXPECT_EQ(run.result.status, 0);
    std::string expected;
    for (const std::string& polyline : c.polylines) expected += polyline + "\n";
    std::string written = run.dir.read("in.rak");
    // Carriage returns are dropped, so a file written with CRLF line ends compares equal.
    std::erase(written, '\r');
    // The file separates its fields with tabs, as the search for "7\t" below also relies on. Tabs
    // become spaces here to match the form at() builds.
    std::replace(written.begin(), written.end(), '\t', ' ');
    EXPECT_EQ(written, expected);
    EXPECT_EQ(run.result.errors, "in.dxf -> in.rak: " + c.summary + "\n");
  }
  // The dialogue's two sea layers at once: the records of both, as the sample orders them.
  ProgramRun both({{"map1.dxf", sample()}}, {"-l", "HA_6292", "-l", "ha_6292", "-o", "-", "map1.dxf"});
  // The counts add up from the sample's two sea layers: 2 polylines and 9 vertices on "HA_6292",
  // plus 1 polyline and 3 vertices on "ha_6292", give 3 and 12.
  EXPECT_EQ(both.result.errors, "map1.dxf -> standard output: 3 polylines, 12 vertices on layers \"HA_6292\", "
                                "\"ha_6292\"\n");
  const std::string zero = convert(sample(), "0\n"), one = convert(sample(), "1\n");
  // Only lengths are compared. The combined output must be as long as answer 0's output plus
  // answer 1's output from its first "7\t" onward. Whatever answer 1's output puts before its
  // first record therefore appears once, not twice.
  EXPECT_EQ(both.result.console.size(), zero.size() + one.size() - one.find("7\t"));
}

TEST(CommandLine, ListLayersGivesWhatEachReaderWouldWrite) {
  // The sample's LINE on ROADS is a point list of the entity reader's, not of the word scan's.
  const std::string map1_list = "HA_6292\t2\t9\nROADS\t2\t4\nha_6292\t1\t3\n";
  // The word scan's list differs from the entity reader's only on ROADS: 1 polyline and 2 vertices
  // instead of 2 and 4. The difference, 1 polyline and 2 vertices, is the sample's LINE, which
  // only the entity reader turns into a point list.
  const std::string map1_words = "HA_6292\t2\t9\nROADS\t1\t2\nha_6292\t1\t3\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string list;
  };
  const Case cases[] = {
      {{"--list-layers", "map1.dxf"}, "", map1_list},
      {{"--list-layers", "-r", "words", "map1.dxf"}, "", map1_words},
      {{"--list-layers", "--entities", "polyline", "map1.dxf"}, "", map1_words},
      {{"--list-layers", "-"}, sample(), map1_list},
      // Vertices on another layer than their polylines: the word scan finds them by their own.
      {{"--list-layers", "polylines.dxf"}, "", "LaserWeb\t12\t316\n"},
      {{"--list-layers", "--reader=words", "polylines.dxf"}, "", "LaserWeb\t12\t0\nMY3DLAYER\t0\t316\n"},
      // The word scan cannot take a code with a space, nor see an LWPOLYLINE.
      {{"--list-layers", "-r", "words", "sea.dxf"}, "", "sea level\t0\t0\n"},
      {{"--list-layers", "map1.dxf", "sea.dxf"}, "",
       "map1.dxf:\n" + map1_list + "sea.dxf:\nROADS\t1\t2\nsea level\t1\t2\n"},
  };
  const Files files{{"map1.dxf", sample()},
                    {"sea.dxf", kSeaDrawing},
                    {"polylines.dxf", test_data("dxfparser-polylines.dxf")}};
  // Each row prints one "LAYER<TAB>POLYLINES<TAB>VERTICES" line per layer. With more than one
  // drawing, each drawing's block is headed by its name and a colon.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ProgramRun run(files, c.arguments, c.input);
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(run.result.console, c.list);
    EXPECT_EQ(run.result.errors, "");
    EXPECT_EQ(run.dir.entries(), files);
  }
}

// For each drawing and layer code, the word scan must write the same bytes as the dialogue does
// when answered 2 and then given the code.
TEST(CommandLine, WordScanGivesTheDialoguesBytes) {
  struct Case {
    std::string drawing;
    std::string code;
  };
  const Case cases[] = {
      {sample(), "HA_6292"},
      {sample(), "ha_6292"},
      {test_data("jsdxf-issue42.dxf"), "0"},
      {test_data("jsdxf-issue29.dxf"), "1"},
      {test_data("ezdxf-small_r13.dxf"), "3USMM_PKG"},
      {test_data("dxfparser-polylines.dxf"), "MY3DLAYER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string dialogue = convert(c.drawing, "2\n" + c.code + "\n");
    // A dialogue output with no line break would make the byte comparison prove little. The row
    // stops here and prints what came out.
    ASSERT_NE(dialogue.find('\n'), std::string::npos) << dialogue;
    ProgramRun run({{"in.dxf", c.drawing}}, {"-r", "words", "-l", c.code, "in.dxf"});
    EXPECT_EQ(run.result.status, 0);
    // Compared as written, with no carriage returns removed. The word scan must match the
    // dialogue's line ends too.
    EXPECT_EQ(run.dir.read("in.rak"), dialogue);
  }
}

// Each usage error gives status 2. Standard error then holds the program's name, the problem, a
// newline and the usage text. Nothing goes to standard output, and the directory keeps only
// map1.dxf.
TEST(CommandLine, UsageErrorsEndWithStatus2AndAHint) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"-x", "map1.dxf"}, "The following argument was not expected: -x"},
      {{"map1.dxf", "-l"}, "--layer: 1 required CODE missing"},
      {{"-r", "lines", "map1.dxf"}, "--reader: lines not in {entities,words}"},
      {{"-q"}, "DRAWING is required"},
      {{"-o", "x.rak", "map1.dxf", "map1.dxf"},
       "--output names the point-list file of a single drawing, and 2 drawings were given"},
      {{"--list-layers", "-o", "x.rak", "map1.dxf"}, "--output excludes --list-layers"},
      {{"-", "map1.dxf", "-"}, "standard input (-) can be read only once"},
      {{"-r", "words", "-l", "sea level", "map1.dxf"},
       "--reader words takes the layer code as the dialogue does, one word of at most 11 characters; \"sea level\" "
       "is not a single word"},
      {{"-r", "words", "-l", "HA_6292_SEA1", "map1.dxf"},
       "--reader words takes the layer code as the dialogue does, one word of at most 11 characters; "
       "\"HA_6292_SEA1\" has 12 characters"},
      {{"-r", "words", "-l", "", "map1.dxf"}, "--layer: an empty code names no layer"},
      // An empty value given with "=" is one too, not a sign to take the next argument.
      {{"--layer=", "map1.dxf", "map1.dxf"}, "--layer: an empty code names no layer"},
      {{"-o", "", "map1.dxf"}, "--output: an empty path names no file (- is standard output)"},
      {{"--output=", "map1.dxf"}, "--output: an empty path names no file (- is standard output)"},
      {{"--svg=", "map1.dxf"}, "--svg: an empty path names no file"},
      {{"--encoding=", "map1.dxf", "map1.dxf"}, "--encoding: an empty name names no encoding"},
      {{"-x.dxf"}, "The following argument was not expected: -x.dxf"},
      {{"map1.dxf", "x.rak"},
       "x.rak is a point list, which --svg PATH draws; a drawing of that name is converted with -o PATH, not into "
       "x.rak.rak"},
      {{"-l", std::string(4096, 'L'), "map1.dxf"}, "a layer code has at most 4095 bytes, and this one has 4096"},
      {{"--geometry", "model", "map1.dxf"}, "--geometry: model not in {world,stored}"},
      {{"--arc-step", "0", "map1.dxf"}, "--arc-step takes an angle in degrees over 0 and up to 360, and 0 is not one"},
      {{"--arc-step=360.5", "map1.dxf"},
       "--arc-step takes an angle in degrees over 0 and up to 360, and 360.5 is not one"},
      {{"-r", "words", "--geometry", "world", "map1.dxf"},
       "--geometry belongs to the entity reader, not to --reader words"},
      {{"--arc-step", "4", "-r", "words", "map1.dxf"}, "--arc-step belongs to the entity reader, not to --reader words"},
      {{"-j", "0", "map1.dxf"}, "--jobs: takes a number of threads from 1 to 256, not \"0\""},
      {{"--jobs=257", "map1.dxf"}, "--jobs: takes a number of threads from 1 to 256, not \"257\""},
      {{"-j", "two", "map1.dxf"}, "--jobs: \"two\" is not a number as it takes one: decimal digits, as 8"},
      {{"--encoding", "ANSI_1259", "map1.dxf"},
       "--encoding: \"ANSI_1259\" is no encoding this program knows; it knows UTF-8, ANSI_874, ANSI_932, ANSI_936, "
       "ANSI_949, ANSI_950, ANSI_1250 to ANSI_1258, ANSI_1361, DOS437, DOS850, DOS852, DOS855, DOS857, DOS860, "
       "DOS861, DOS863, DOS864, DOS865, DOS866, DOS869, DOS932, MACINTOSH, BIG5, GB2312, KSC5601, JOHAB, ASCII, or "
       "CP and the number"},
      {{"-r", "words", "-l", "HA_6292", "-l", "ha_6292", "map1.dxf"},
       "--reader words takes one layer code, as the dialogue does, and 2 were given"},
      {{"--list-layers", "-r", "words", "-"},
       "--list-layers with --reader words reads a drawing once for each layer, which standard input (-) cannot "
       "give"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // The sample is offered on standard input, so the rows that name "-" fail on their options
    // rather than on missing input.
    ProgramRun run({{"map1.dxf", sample()}}, c.arguments, sample());
    EXPECT_EQ(run.result.status, 2);
    EXPECT_EQ(run.result.errors, "seawrack_polydump: " + c.problem + "\n" + kUsage);
    EXPECT_EQ(run.result.console, "");
    EXPECT_EQ(run.dir.entries(), (Files{{"map1.dxf", sample()}}));
  }
}

// Vertex counts on harbour.dxf depend on the arc step: 2 degrees gives 1596, 90 gives 92, and 4
// gives 827. The -j rows expect the 4-degree count because --arc-step keeps its default of 4, as
// the help states.
TEST(CommandLine, NumbersInPlainDecimalAndRepeatedOptionsTheLastOne) {
  const std::string harbour = read_file(POLYDUMP_EXAMPLES "/harbour.dxf");
  const std::string summary = "harbour.dxf -> harbour.rak: 16 polylines (15 through block placements), ";
  const std::string at_2 = summary + "1596 vertices on layer \"HA_6292\"\n";
  const std::string at_90 = summary + "92 vertices on layer \"HA_6292\"\n";
  const std::string at_4 = summary + "827 vertices on layer \"HA_6292\"\n";
  // --jobs takes only unsigned decimal digits, so "+3", "2.0" and "1e1" are all refused.
  const std::string whole = "is not a number as it takes one: decimal digits, as 8";
  // --arc-step also takes a sign, a decimal point and an exponent. "+2", "2.", ".2e1" and "200E-2"
  // all read as 2, and "9e1" reads as 90. Hex, spaces, tabs, "nan" and "inf" are refused.
  const std::string fraction =
      "is not a number as it takes one: decimal digits with an optional sign, point and exponent, as -2.5 or 1e-3";
  struct Case {
    std::vector<std::string> arguments;  // before the drawing
    int status;
    std::string errors;  // the summary, or the problem before the usage hint
  };
  // "-4" is read as a number and then refused for its range. "1e999" gets a message of its own,
  // because it cannot be read as a number at all.
  const Case cases[] = {
      {{"--arc-step", "2"}, 0, at_2},
      {{"--arc-step", "+2"}, 0, at_2},
      {{"--arc-step", "2.0"}, 0, at_2},
      {{"--arc-step", "2."}, 0, at_2},
      {{"--arc-step", ".2e1"}, 0, at_2},
      {{"--arc-step=200E-2"}, 0, at_2},
      {{"--arc-step", "9e1"}, 0, at_90},
      {{"--arc-step", "0x10"}, 2, "--arc-step: \"0x10\" " + fraction},
      {{"--arc-step", "0x1p2"}, 2, "--arc-step: \"0x1p2\" " + fraction},
      {{"--arc-step", " 4"}, 2, "--arc-step: \" 4\" " + fraction},
      {{"--arc-step", "4 "}, 2, "--arc-step: \"4 \" " + fraction},
      {{"--arc-step", "1_0"}, 2, "--arc-step: \"1_0\" " + fraction},
      {{"--arc-step", "++4"}, 2, "--arc-step: \"++4\" " + fraction},
      {{"--arc-step", "4e"}, 2, "--arc-step: \"4e\" " + fraction},
      {{"--arc-step", "."}, 2, "--arc-step: \".\" " + fraction},
      {{"--arc-step", "nan"}, 2, "--arc-step: \"nan\" " + fraction},
      {{"--arc-step", "inf"}, 2, "--arc-step: \"inf\" " + fraction},
      {{"--arc-step", "4\t"}, 2, "--arc-step: \"4\\t\" " + fraction},
      {{"--arc-step", "1e999"}, 2, "--arc-step: \"1e999\" is too large, or too close to 0, to be read as a number"},
      {{"--arc-step=-4"}, 2, "--arc-step takes an angle in degrees over 0 and up to 360, and -4 is not one"},
      {{"-j", "2"}, 0, at_4},
      {{"-j", "+3"}, 2, "--jobs: \"+3\" " + whole},
      {{"-j", " 2"}, 2, "--jobs: \" 2\" " + whole},
      {{"-j", "2.0"}, 2, "--jobs: \"2.0\" " + whole},
      {{"-j", "1e1"}, 2, "--jobs: \"1e1\" " + whole},
      {{"-j", "0x10"}, 2, "--jobs: \"0x10\" " + whole},
      {{"--jobs="}, 2, "--jobs: \"\" " + whole},
      {{"-j", "99999999999999999999"}, 2, "--jobs: takes a number of threads from 1 to 256, not \"99999999999999999999\""},
      // Given again, an option's last value counts; each is read.
      {{"--arc-step", "4", "--arc-step", "2"}, 0, at_2},
      {{"--arc-step", "90", "-r", "words", "-r", "entities"}, 0, at_90},
      {{"-j", "2", "-j", "1", "--jobs=3"}, 0, at_4},
      {{"-q", "--quiet"}, 0, ""},
      {{"-j", "0", "-j", "2"}, 2, "--jobs: takes a number of threads from 1 to 256, not \"0\""},
      {{"--arc-step", "x", "--arc-step", "2"}, 2, "--arc-step: \"x\" " + fraction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // The drawing always comes last, after the row's options.
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("harbour.dxf");
    ProgramRun run({{"harbour.dxf", harbour}}, arguments);
    EXPECT_EQ(run.result.status, c.status);
    // A usage error is framed by the program's name and the usage text. On success the error
    // stream holds only the summary.
    EXPECT_EQ(run.result.errors, c.status == 2 ? "seawrack_polydump: " + c.errors + "\n" + kUsage : c.errors);
  }
  // The last -o names the output, the drawings gather.
  ProgramRun outputs({{"map1.dxf", sample()}}, {"-o", "a.rak", "--output", "b.rak", "map1.dxf"});
  EXPECT_EQ(outputs.result.status, 0) << outputs.result.errors;
  EXPECT_EQ(outputs.dir.entries(), (Files{{"map1.dxf", sample()}, {"b.rak", convert(sample())}}));
}

// "--help" exits with status 0 and writes only to standard output. Each listed fragment, defaults
// included, must appear somewhere in it, and "-h" must print exactly the same text.
TEST(CommandLine, HelpShowsEveryOptionAndVersionTheVersion) {
  ProgramRun help({}, {"--help"});
  EXPECT_EQ(help.result.status, 0);
  EXPECT_EQ(help.result.errors, "");
  for (const char* part : {"Usage: seawrack_polydump [OPTIONS] DRAWING...", "-h,--help", "-l,--layer CODE=HA_6292",
                           "-r,--reader entities|words=entities", "--geometry world|stored=world",
                           "--arc-step DEGREES=4", "-o,--output PATH", "--encoding NAME", "--list-layers",
                           "--svg PATH", "-q,--quiet", "-j,--jobs N", "--version", "LAYER<TAB>POLYLINES<TAB>VERTICES",
                           "Exit status:", "Numbers:", "Examples:\n  seawrack_polydump coast/map1.dxf\n"}) {
    EXPECT_NE(help.result.console.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(ProgramRun({}, {"-h"}).result.console, help.result.console);
  ProgramRun version({}, {"--version"});
  EXPECT_EQ(version.result.status, 0);
  // POLYDUMP_VERSION is joined to the literal around it, so it has to be a string literal itself.
  EXPECT_EQ(version.result.console, "seawrack_polydump " POLYDUMP_VERSION "\n");
}

}  // namespace
