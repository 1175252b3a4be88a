// The picture from the command line: --svg beside a conversion with either reader, a point
// list drawn alone, a wrong line in it, and the uses of --svg that are refused. The sample's
// picture is the one the README shows, examples/map1.svg, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;


std::string sample_picture() { return read_file(POLYDUMP_EXAMPLES "/map1.svg"); }

RunResult run_in(ProgramDir& dir, const Files& files, std::vector<std::string> arguments) {
  for (const auto& [path, bytes] : files) dir.write(path, bytes);
  return dir.run(Invocation{std::move(arguments)});
}

TEST(PictureCommand, ConversionDrawsWhatGoesIntoThePointList) {
  const std::string records = convert(sample(), "0\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--svg", "map1.svg", "map1.dxf"}, {"-r", "words", "map1.dxf", "--svg=map1.svg"},
        {"--svg", "map1.svg", "-o", "sea.rak", "map1.dxf"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    ProgramDir dir;
    const RunResult run = run_in(dir, {{"map1.dxf", sample()}, {"map1.svg", "an earlier picture"}}, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(dir.read("map1.svg"), sample_picture());
    const bool named = std::find(arguments.begin(), arguments.end(), "sea.rak") != arguments.end();
    EXPECT_EQ(dir.read(named ? "sea.rak" : "map1.rak"), records);
  }
}

TEST(PictureCommand, PointListAloneIsDrawn) {
  ProgramDir dir;
  const RunResult run = run_in(dir, {{"map1pts.rak", convert(sample(), "0\n")}}, {"--svg", "map1pts.svg", "map1pts.rak"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The sample's picture, its title naming the list and no layer, which a list does not know;
  // the room kept for the title is as much shorter, so the spaces after it stay the same.
  std::string expected = sample_picture();
  const std::string title = "map1.dxf, layer HA_6292";
  expected.replace(expected.find(title), title.size(), "map1pts.rak");
  EXPECT_EQ(dir.read("map1pts.svg"), expected);
  EXPECT_EQ(dir.entries().size(), 2u);
}

TEST(PictureCommand, WrongLineOfAPointListEndsWithStatus1AndNoPicture) {
  ProgramDir dir;
  const RunResult run = run_in(dir, {{"old.rak", "7\t0.000000\t0.000000\r\n1\t1.000000\t2.0O0000\r\n"},
                                     {"old.svg", "an earlier picture"}},
                               {"--svg", "old.svg", "old.rak"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "seawrack_polydump: old.rak, line 2 has a second value that is not a number; old.svg is left as it was\n");
  EXPECT_EQ(dir.read("old.svg"), "an earlier picture");
  EXPECT_EQ(dir.entries().size(), 2u);
}

TEST(PictureCommand, RefusedUses) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {{"--svg", "-", "map1.dxf"}, 2,
       "--svg needs a file: the picture's start is written last, which standard output (-) cannot take\n" + kUsage},
      {{"--svg", "p.svg", "map1.dxf", "map1.dxf"}, 2, "--svg draws a single drawing, and 2 drawings were given\n" + kUsage},
      {{"--svg", "p.svg", "--list-layers", "map1.dxf"}, 2, "--list-layers excludes --svg\n" + kUsage},
      {{"--svg", "p.svg", "-o", "x.rak", "map1.rak"}, 2,
       "--output names a point-list file, and a point list given with --svg is only drawn\n" + kUsage},
      {{"--svg", "map1.dxf", "map1.dxf"}, 1, "map1.dxf: the picture map1.dxf is that file itself; nothing is done\n"},
      {{"--svg", "map1.rak", "map1.dxf"}, 1, "map1.dxf: the picture map1.rak is the point list itself; nothing is done\n"},
      {{"--svg", "map1.rak", "map1.rak"}, 1, "map1.rak: the picture map1.rak is that file itself; nothing is done\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ProgramDir dir;
    const Files files = {{"map1.dxf", sample()}, {"map1.rak", "7\t0\t0\r\n"}};
    const RunResult run = run_in(dir, files, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, "seawrack_polydump: " + c.errors);
    EXPECT_EQ(dir.entries(), files);
  }
}

}  // namespace
