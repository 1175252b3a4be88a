// Runs of the command line that meet a failure: a drawing that cannot be opened or read among
// others, an output that cannot be created or written, an output that is the drawing itself,
// a standard output that nobody reads. Each is told on standard error, ends with status 1,
// and leaves no partial file: an earlier point-list file stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;



const std::string kBadMessage =
    "seawrack_polydump: bad.dxf: line 12: expected a number as the value of group 10; the point list is incomplete: "
    "bad.rak is not created\n";

// 20000 vertices on the layer: records enough to fill the record writer's 256 KiB buffer
// once and more, so that they reach the file before the end.
const std::string kLongPolyline =
    "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nHA_6292\n" + repeated("0\nVERTEX\n8\nHA_6292\n10\n1\n20\n2\n", 20000);

TEST(CommandLineFaults, DrawingThatFailsIsToldAndTheNextGoesOn) {
  const Files files{{"a.dxf", sample()}, {"bad.dxf", kBadDrawing}, {"c.dxf", sample()}};
  const std::vector<std::string> drawings{"a.dxf", "missing.dxf", "bad.dxf", "c.dxf"};
  const std::string missing = "seawrack_polydump: cannot open missing.dxf: No such file or directory\n";
  const std::string found = " 2 polylines, 9 vertices on layer \"HA_6292\"\n";
  ProgramDir dir;
  for (const auto& [path, bytes] : files) dir.write(path, bytes);

  const RunResult converted = dir.run(Invocation{drawings});
  EXPECT_EQ(converted.status, 1);
  EXPECT_EQ(converted.errors, "a.dxf -> a.rak:" + found + missing + kBadMessage + "c.dxf -> c.rak:" + found);
  Files expected = files;
  expected["a.rak"] = expected["c.rak"] = dir.read("a.rak");
  EXPECT_EQ(dir.entries(), expected);

  std::vector<std::string> listed_drawings = drawings;
  listed_drawings.insert(listed_drawings.begin(), "--list-layers");
  const RunResult listed = dir.run(Invocation{listed_drawings});
  EXPECT_EQ(listed.status, 1);
  const std::string map1_list = "HA_6292\t2\t9\nROADS\t2\t4\nha_6292\t1\t3\n";
  EXPECT_EQ(listed.console, "a.dxf:\n" + map1_list + "c.dxf:\n" + map1_list);
  EXPECT_EQ(listed.errors, missing +
                               "seawrack_polydump: bad.dxf: line 12: expected a number as the value of group 10; "
                               "its layers are not listed\n");
}

TEST(CommandLineFaults, FailedConversionLeavesNoPartialFile) {
  const std::string earlier = "an earlier file";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string drawing;
    std::uint64_t limit;  // the largest file the program may write, 0 for no limit
    std::string message;
  };
  const std::string lost = "; the point list is incomplete: map1.rak is left as it was\n";
  const Case cases[] = {
      {"drawing wrong after 20000 vertices", {"map1.dxf"}, kLongPolyline + "0\nVERTEX\n10\n1\n20\nx\n", 0,
       "seawrack_polydump: map1.dxf: line 160014: expected a number as the value of group 20" + lost},
      {"file size limit reached", {"map1.dxf"}, kLongPolyline, 100000,
       "seawrack_polydump: cannot write map1.rak: File too large" + lost},
      {"word scan, file size limit reached", {"-r", "words", "map1.dxf"}, kLongPolyline, 100000,
       "seawrack_polydump: cannot write map1.rak: File too large" + lost},
      {"missing output folder", {"-o", "missing/map1.rak", "map1.dxf"}, sample(), 0,
       "seawrack_polydump: cannot create missing/map1.rak: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size limit is a POSIX process limit: under Wine it would stop Wine itself, not test
    // the Windows program.
    if (c.limit != 0 && testing_windows_program()) continue;
    ProgramDir dir;
    const Files files{{"map1.dxf", c.drawing}, {"map1.rak", earlier}};
    for (const auto& [path, bytes] : files) dir.write(path, bytes);
    const RunResult run = dir.run(Invocation{c.arguments, "", c.limit});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.message);
    EXPECT_EQ(dir.entries(), files);
  }
}

TEST(CommandLineFaults, OutputThatIsTheDrawingIsRefused) {
  for (const char* output : {"map1.dxf", "./map1.dxf", "link.rak"}) {
    SCOPED_TRACE(output);
    ProgramDir dir;
    dir.write("map1.dxf", sample());
    std::filesystem::create_symlink("map1.dxf", dir.root() / "link.rak");
    const Files before = dir.entries();
    const RunResult run = dir.run(Invocation{{"-o", output, "map1.dxf"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "seawrack_polydump: map1.dxf: the output " + std::string(output) + " is the drawing itself; nothing is "
              "converted\n");
    EXPECT_EQ(dir.entries(), before);
  }
}

TEST(CommandLineFaults, StandardOutputThatNobodyReadsEndsWithStatus1) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", "-", "map1.dxf"}, std::vector<std::string>{"--list-layers", "map1.dxf"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    ProgramDir dir;
    dir.write("map1.dxf", sample());
    const RunResult run = dir.run(Invocation{arguments, "", 0, true});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.starts_with("seawrack_polydump: cannot write standard output: ")) << run.errors;
  }
}

}  // namespace
