// Layer names as people type them and as terminals show them, through the built program: the
// code typed in UTF-8 (on Windows the wide command line) takes a layer whose name, decoded from
// the drawing's encoding, is the same text; lists and messages show names decoded, their
// control bytes escaped, in the form -l takes back; the layer list keeps within its bounds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "drawing_folders.h"
#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;

// A header of the variables that tell the encoding; none for an empty value.
std::string header(const std::string& version, const std::string& code_page) {
  std::string text = "0\nSECTION\n2\nHEADER\n";
  if (!version.empty()) text += "9\n$ACADVER\n1\n" + version + "\n";
  if (!code_page.empty()) text += "9\n$DWGCODEPAGE\n3\n" + code_page + "\n";
  return text + "0\nENDSEC\n";
}

// One polyline of two vertices on layer, then one on the layer "other".
std::string layer_drawing(const std::string& head, const std::string& layer) {
  const auto polyline = [](const std::string& on) {
    return "0\nPOLYLINE\n8\n" + on + "\n66\n1\n0\nVERTEX\n8\n" + on + "\n10\n1\n20\n2\n0\nVERTEX\n8\n" + on +
           "\n10\n3\n20\n4\n0\nSEQEND\n";
  };
  return head + "0\nSECTION\n2\nENTITIES\n" + polyline(layer) + polyline("other") + "0\nENDSEC\n0\nEOF\n";
}

const std::string kLayerRecords = records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000"});


std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

struct NamedLayer {
  const char* what;
  std::string drawing;
  std::vector<std::string> options;  // besides -l CODE
  std::string code;                  // as typed
  std::string listed;                // the layer's name in --list-layers
};

// Each drawing converted with the code, and listed: the code takes the layer, the summary line
// shows the code as typed, and the list shows the name that takes it.
void expect_taken(const NamedLayer& c) {
  SCOPED_TRACE(c.what);
  ProgramRun converted({{"in.dxf", c.drawing}}, joined(c.options, {"-l", c.code, "in.dxf"}));
  EXPECT_EQ(converted.result.status, 0);
  EXPECT_EQ(converted.result.errors, "in.dxf -> in.rak: 1 polyline, 2 vertices on layer \"" + c.code + "\"\n");
  EXPECT_EQ(converted.dir.read("in.rak"), kLayerRecords);
  ProgramRun listed({{"in.dxf", c.drawing}}, joined(c.options, {"--list-layers", "in.dxf"}));
  EXPECT_EQ(listed.result.status, 0) << listed.result.errors;
  EXPECT_NE(listed.result.console.find(c.listed + "\t1\t2\n"), std::string::npos) << listed.result.console;
  // What the list shows is a code that takes the layer.
  ProgramRun relisted({{"in.dxf", c.drawing}}, joined(c.options, {"-l", c.listed, "-o", "-", "in.dxf"}));
  EXPECT_EQ(relisted.result.console, kLayerRecords) << relisted.result.errors;
}

TEST(LayerNames, TheCodeTypedTakesTheNameInTheDrawingsEncoding) {
  // A code in the raw bytes of the drawing, as the dialogue compares them, still takes its
  // layer: on Windows those are the bytes of the program's narrow arguments, in the system's
  // code page (1252 under Wine), which the drawing below does not use.
  const std::string raw_code = testing_windows_program() ? "CÊTE" : "C\xCATE";
  const NamedLayer cases[] = {
      {"R2018, UTF-8", layer_drawing(header("AC1032", "ANSI_1252"), "Côte"), {}, "Côte", "Côte"},
      {"R12, an escape", layer_drawing(header("AC1009", "ANSI_1252"), "C\\U+00F4te"), {}, "Côte", "Côte"},
      {"ANSI_1251, Cyrillic", layer_drawing(header("AC1015", "ANSI_1251"), "\xC1\xE5\xF0\xE5\xE3"), {}, "Берег", "Берег"},
      // The second byte of 表 is a backslash.
      {"ANSI_932, Japanese", layer_drawing(header("AC1018", "ANSI_932"), "\x8A\x43\x8A\xDD\x95\x5C"), {}, "海岸表", "海岸表"},
      {"no code page: ANSI_1252", layer_drawing(header("AC1009", ""), "C\xF4te"), {}, "Côte", "Côte"},
      {"no header", layer_drawing("", "C\xF4te"), {}, "Côte", "Côte"},
      {"a byte ANSI_1252 leaves undefined",
       layer_drawing(header("AC1009", "ANSI_1252"),
               "A\x81"
               "B"),
       {},
       "A\\x81B",
       "A\\x81B"},
      {"--encoding over a wrong header",
       layer_drawing(header("AC1015", "ANSI_1252"), "\xC1\xE5\xF0\xE5\xE3"),
       {"--encoding", "ansi_1251"},
       "Берег",
       "Берег"},
      {"the raw bytes", layer_drawing(header("AC1009", "ANSI_1251"), "C\xCATE"), {}, raw_code, "CКTE"},
  };
  for (const NamedLayer& c : cases) expect_taken(c);
}

TEST(LayerNames, NamesThatDecodeAlikeAreListedInFormsThatTakeOneLayerEach) {
  // In code page 1252 the byte E9 and both escapes are é; the UTF-8 bytes of é are "Ã©" there.
  const std::string names[] = {"Mer_\xE9", "Mer_\\U+00E9", "Mer_\\U+00e9", "Mer_\xC3\xA9"};
  const auto polyline = [](const std::string& layer, int x) {
    return "0\nPOLYLINE\n8\n" + layer + "\n66\n1\n0\nVERTEX\n8\n" + layer + "\n10\n" + std::to_string(x) +
           "\n20\n2\n0\nSEQEND\n";
  };
  std::string drawing = header("AC1015", "ANSI_1252") + "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 4; ++i) drawing += polyline(names[i], i + 1);
  drawing += "0\nENDSEC\n0\nEOF\n";
  ProgramRun listed({{"in.dxf", drawing}}, {"--list-layers", "in.dxf"});
  // Sorted by their bytes; the three that decode alike by their stored bytes.
  EXPECT_EQ(listed.result.console, "Mer_\\U+00E9\t1\t1\nMer_\\U+00e9\t1\t1\nMer_Ã©\t1\t1\nMer_\\xe9\t1\t1\n");
  const int x_of_listed[] = {2, 3, 4, 1};
  std::size_t start = 0;
  for (const int x : x_of_listed) {
    const std::string form = listed.result.console.substr(start, listed.result.console.find('\t', start) - start);
    start = listed.result.console.find('\n', start) + 1;
    SCOPED_TRACE(form);
    ProgramRun taken({{"in.dxf", drawing}}, {"-l", form, "-o", "-", "in.dxf"});
    EXPECT_EQ(taken.result.console, records({"7 0.000000 0.000000", ("1 " + std::to_string(x) + ".000000 2.000000").c_str()}));
  }
}

TEST(LayerNames, EachNameIsDecodedInTheEncodingOfItsPlace) {
  // The answer kept for a name decoded holds while the encoding does: a polyline that strays
  // into the header before $DWGCODEPAGE has its name read in ANSI_1252, the same bytes after
  // it in ANSI_1251. Polylines of two layers in turn take the kept answers. Only the stored
  // geometry writes a polyline of the header.
  const std::string bereg = "\xC1\xE5\xF0\xE5\xE3";
  const auto polyline = [](const std::string& layer, const std::string& x) {
    return "0\nPOLYLINE\n8\n" + layer + "\n0\nVERTEX\n10\n" + x + "\n20\n0\n0\nSEQEND\n";
  };
  const std::string drawing = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n" + polyline(bereg, "1") +
                              "9\n$DWGCODEPAGE\n3\nANSI_1251\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                              polyline(bereg, "2") + polyline("other", "3") + polyline(bereg, "4") +
                              polyline("other", "5") + polyline(bereg, "6") + "0\nENDSEC\n0\nEOF\n";
  ProgramRun converted({{"in.dxf", drawing}}, {"--geometry", "stored", "-l", "Берег", "-o", "-", "in.dxf"});
  EXPECT_EQ(converted.result.console, records({"7 0.000000 0.000000", "1 2.000000 0.000000", "7 0.000000 0.000000",
                                               "1 4.000000 0.000000", "7 0.000000 0.000000", "1 6.000000 0.000000"}));
  // The same bytes read in ANSI_1252. On Windows (code page 1252 under Wine) the narrow argument
  // is those bytes, which take every polyline.
  ProgramRun earlier({{"in.dxf", drawing}}, {"--geometry", "stored", "-l", "Áåðåã", "-o", "-", "in.dxf"});
  if (testing_windows_program()) {
    EXPECT_EQ(earlier.result.console.size(), 4 * converted.result.console.size() / 3);
  } else {
    EXPECT_EQ(earlier.result.console, records({"7 0.000000 0.000000", "1 1.000000 0.000000"}));
  }
}

TEST(LayerNames, TheSharedQgisDrawingTakesItsNameTypedInUtf8) {
  SKIP_WITHOUT_SHARED_DRAWINGS(POLYDUMP_SHARED_DRAWINGS "/qgis-points_lines_3d.dxf");
  const std::string shared = read_file(POLYDUMP_SHARED_DRAWINGS "/qgis-points_lines_3d.dxf");
  // An R12 drawing of $DWGCODEPAGE ansi_1252, with its layer's Ê as the byte 0xCA.
  const std::string name = "TERRAIN_-_LIGNES_D_ARÊTES";
  ProgramRun converted({{"qgis.dxf", shared}}, {"-l", name, "-o", "-", "qgis.dxf"});
  EXPECT_EQ(converted.result.status, 0);
  EXPECT_EQ(converted.result.errors,
            "qgis.dxf -> standard output: 2 polylines, 4 vertices on layer \"" + name + "\"\n");
  ProgramRun listed({{"qgis.dxf", shared}}, {"--list-layers", "qgis.dxf"});
  EXPECT_EQ(listed.result.console, name + "\t2\t4\n");
}

TEST(LayerNames, ControlBytesAreShownEscapedAndTheShownFormTakesTheLayer) {
  const std::string head = header("AC1009", "ANSI_1252");
  const NamedLayer cases[] = {
      {"an escape sequence", layer_drawing(head, "\x1b[31mRED"), {}, "\\x1b[31mRED", "\\x1b[31mRED"},
      {"a tab", layer_drawing(head, "A\tB"), {}, "A\\tB", "A\\tB"},
      // A backslash before a letter of an escape is doubled; the name's own bytes take it too.
      {"a backslash, shown", layer_drawing(head, "C:\\temp"), {}, "C:\\\\temp", "C:\\\\temp"},
      {"a backslash, as stored", layer_drawing(head, "C:\\temp"), {}, "C:\\temp", "C:\\\\temp"},
      {"a lone backslash", layer_drawing(head, "C:\\maps"), {}, "C:\\maps", "C:\\maps"},
  };
  for (const NamedLayer& c : cases) expect_taken(c);

  // Between quotation marks a quotation mark is escaped; the summary is one line.
  const std::string quotes = layer_drawing(head, "say \"sea\"\x1b");
  ProgramRun hinted({{"in.dxf", quotes}}, {"-l", "X\n", "in.dxf"});
  EXPECT_EQ(
      hinted.result.errors,
      "in.dxf -> in.rak: nothing on layer \"X\\n\"; layers with polylines: \"other\", \"say \\\"sea\\\"\\x1b\"\n");
  ProgramRun listed({{"in.dxf", quotes}}, {"--list-layers", "in.dxf"});
  EXPECT_EQ(listed.result.console, "other\t1\t2\nsay \"sea\"\\x1b\t1\t2\n");
}

TEST(LayerNames, PathsAreShownEscaped) {
  // Windows file names hold no control characters.
  if (testing_windows_program()) GTEST_SKIP() << "no file name with a line feed on Windows";
  const std::string sea = layer_drawing(header("AC1009", ""), "HA_6292");
  ProgramRun converted({{"a\nb\x1b.dxf", sea}}, {"a\nb\x1b.dxf"});
  EXPECT_EQ(converted.result.errors, "a\\nb\\x1b.dxf -> a\\nb\\x1b.rak: 1 polyline, 2 vertices on layer \"HA_6292\"\n");
  ProgramRun listed({{"a\tb.dxf", sea}}, {"--list-layers", "a\tb.dxf", "a\tb.dxf"});
  EXPECT_EQ(listed.result.console, "a\\tb.dxf:\nHA_6292\t1\t2\nother\t1\t2\na\\tb.dxf:\nHA_6292\t1\t2\nother\t1\t2\n");
}

TEST(LayerNames, ListsKeepWithinTheirBoundsAndHintsOnlyAtListsThatWork) {
  // Layers of 4000-byte names, a little more than the 8 MiB a list holds. The drawing is not
  // kept here, so that the program, started from this process, is measured alone.
  ProgramDir dir;
  dir.write("one.dxf", layer_drawing("", "HA_6292"));
  dir.write("many.dxf", [] {
    std::string many = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 2100; ++i)
      many += "0\nLWPOLYLINE\n8\n" + std::to_string(100000 + i) + std::string(3994, 'L') + "\n";
    return many + "0\nENDSEC\n0\nEOF\n";
  }());
  const RunResult one = dir.run(Invocation{{"--list-layers", "one.dxf"}});
  const RunResult listed = dir.run(Invocation{{"--list-layers", "many.dxf"}});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.console, "");
  EXPECT_EQ(listed.errors,
            "seawrack_polydump: many.dxf: the names of its layers take more than 8 MiB (each layer counted with 128 "
            "bytes more), the most a list holds; its layers are not listed\n");
  // About the 8 MiB of names more than the list of one layer.
  if (!testing_windows_program()) {
    EXPECT_LT(listed.peak_kib - one.peak_kib, 12 << 10) << one.peak_kib << " KiB, then " << listed.peak_kib;
  }
  const RunResult hinted = dir.run(Invocation{{"-l", "X", "many.dxf"}});
  EXPECT_EQ(hinted.status, 0);
  EXPECT_EQ(hinted.errors.substr(hinted.errors.size() - 10), " and more\n");

  // The word scan lists at most 1000 layers: it reads the drawing once for each.
  std::string thousand_and_one = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i <= 1000; ++i) thousand_and_one += "0\nPOLYLINE\n8\nL" + std::to_string(i) + "\n";
  thousand_and_one += "0\nENDSEC\n0\nEOF\n";
  ProgramRun words({{"in.dxf", thousand_and_one}}, {"-r", "words", "--list-layers", "in.dxf"});
  EXPECT_EQ(words.result.status, 1);
  EXPECT_EQ(words.result.errors,
            "seawrack_polydump: in.dxf: the word scan lists at most 1000 layers, reading the drawing once for each, "
            "and it has more (--reader entities lists them); its layers are not listed\n");
  ProgramRun words_hinted({{"in.dxf", thousand_and_one}}, {"-r", "words", "-l", "X", "in.dxf"});
  EXPECT_EQ(words_hinted.result.errors.substr(words_hinted.result.errors.size() - 10), " and more\n");
  ProgramRun entities_hinted({{"in.dxf", thousand_and_one}}, {"-l", "X", "in.dxf"});
  EXPECT_NE(entities_hinted.result.errors.find(" and more (--list-layers lists them)\n"), std::string::npos);
}

TEST(LayerNames, AGroupCodeLineWithoutEndIsGivenUpAtOnce) {
  const std::string expected = ": line 1: expected a group code (an integer)";
  ProgramRun zeros({{"zeros.dxf", std::string(1 << 20, '\0')}}, {"-o", "out.rak", "zeros.dxf"});
  EXPECT_EQ(zeros.result.status, 1);
  EXPECT_EQ(zeros.result.errors.rfind("seawrack_polydump: zeros.dxf" + expected, 0), 0u) << zeros.result.errors;
  if (testing_windows_program()) return;
  // Endless: the reading must stop of itself.
  ProgramRun endless({}, {"-o", "out.rak", "/dev/zero"});
  EXPECT_EQ(endless.result.status, 1);
  EXPECT_EQ(endless.result.errors.rfind("seawrack_polydump: /dev/zero" + expected, 0), 0u) << endless.result.errors;
}

}  // namespace
