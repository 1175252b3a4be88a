// File names in any language and of any length, through the built program: each names its own
// file, never a look-alike that a code page would turn it into, on Linux and, under Wine, on
// Windows, whose program must write what the Linux one writes. Each row keeps the directory's
// listing as the evidence of what changed and of what was not lost.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;




// A drawing in UTF-8 with a polyline of two vertices on each layer, the first from (1, 2).
std::string two_layers(const std::string& first, const std::string& second) {
  const auto polyline = [](const std::string& layer, const char* x) {
    return "0\nPOLYLINE\n8\n" + layer + "\n66\n1\n0\nVERTEX\n8\n" + layer + "\n10\n" + x + "\n20\n2\n0\nVERTEX\n8\n" +
           layer + "\n10\n3\n20\n4\n0\nSEQEND\n";
  };
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + polyline(first, "1") +
         polyline(second, "5") + "0\nENDSEC\n0\nEOF\n";
}

const std::string kFirstLayer = records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000"});


struct FileNameCase {
  const char* name;
  Where where;
  Files files;  // beside map1.dxf
  std::vector<std::string> arguments;
  int status;
  std::string errors;
  Files changed;                    // the entries that differ after the run
  std::vector<std::string> drawn{};  // pictures made, their bytes left to the picture's tests
};


TEST(FileNames, EachNameNamesItsOwnFile) {
  const std::string converted = convert(sample());
  const std::string folder(120, 'f');
  const std::string deep = folder + "1/" + folder + "2/" + folder + "3/";  // 369 characters to the drawing
  const std::string too_long(300, 'n');
  const std::string earlier = "an earlier file";
  const FileNameCase cases[] = {
      {"a full-width name beside its look-alike", Where::both, {{"important.rak", "precious"}},
       {"-o", "ｉｍｐｏｒｔａｎｔ.rak", "map1.dxf"}, 0, found("map1.dxf", "ｉｍｐｏｒｔａｎｔ.rak"),
       {{"ｉｍｐｏｒｔａｎｔ.rak", converted}}},
      {"a file replaced under a full-width name", Where::both,
       {{"important.rak", "precious"}, {"ｉｍｐｏｒｔａｎｔ.rak", earlier}}, {"-o", "ｉｍｐｏｒｔａｎｔ.rak", "map1.dxf"}, 0,
       found("map1.dxf", "ｉｍｐｏｒｔａｎｔ.rak"), {{"ｉｍｐｏｒｔａｎｔ.rak", converted}}},
      {"a full-width backslash is no separator", Where::both, {}, {"-o", "a＼b.rak", "map1.dxf"}, 0,
       found("map1.dxf", "a＼b.rak"), {{"a＼b.rak", converted}}},
      {"a drawing beside its look-alike", Where::both, {{"ｍａｐ１.dxf", two_layers("HA_6292", "x")}}, {"ｍａｐ１.dxf"}, 0,
       "ｍａｐ１.dxf -> ｍａｐ１.rak: 1 polyline, 2 vertices on layer \"HA_6292\"\n", {{"ｍａｐ１.rak", kFirstLayer}}},
      {"an option's look-alike is a drawing", Where::both, {}, {"－ｑ", "map1.dxf"}, 1,
       failure("cannot open －ｑ: No such file or directory") + found("map1.dxf", "map1.rak"), {{"map1.rak", converted}}},
      {"Greek", Where::both, {{"θάλασσα.dxf", sample()}}, {"θάλασσα.dxf"}, 0, found("θάλασσα.dxf", "θάλασσα.rak"),
       {{"θάλασσα.rak", converted}}},
      {"a folder and a picture", Where::both, {{"θάλασσα/.keep", ""}},
       {"-o", "θάλασσα/ｍａｐ.rak", "--svg", "θάλασσα/ｍａｐ.svg", "map1.dxf"}, 0, found("map1.dxf", "θάλασσα/ｍａｐ.rak"),
       {{"θάλασσα/ｍａｐ.rak", converted}}, {"θάλασσα/ｍａｐ.svg"}},
      {"a layer beside its look-alike", Where::both, {{"m.dxf", two_layers("ｍａｐ", "map")}}, {"-l", "ｍａｐ", "m.dxf"},
       0, "m.dxf -> m.rak: 1 polyline, 2 vertices on layer \"ｍａｐ\"\n", {{"m.rak", kFirstLayer}}},
      // Past the 260 characters of a Windows path, and past the 255 of a name.
      {"a drawing 369 characters deep", Where::both, {{deep + "long.dxf", sample()}}, {deep + "long.dxf"}, 0,
       found(deep + "long.dxf", deep + "long.rak"), {{deep + "long.rak", converted}}},
      {"a name too long", Where::both, {}, {"-o", too_long + ".rak", "map1.dxf"}, 1,
       failure("cannot write " + too_long + ".rak: File name too long"), {}},
      {"a drawing's name too long", Where::both, {}, {too_long + ".dxf"}, 1,
       failure("cannot open " + too_long + ".dxf: File name too long"), {}},
      // The dot or space that Windows drops at the end of a name.
      {"a trailing dot on Windows", Where::windows, {{"m.dxf", sample()}}, {"m.dxf."}, 0, found("m.dxf.", "m.rak"),
       {{"m.rak", converted}}},
      {"a trailing space on Windows", Where::windows, {{"m.dxf", sample()}}, {"m.dxf "}, 0, found("m.dxf ", "m.rak"),
       {{"m.rak", converted}}},
      {"a trailing dot elsewhere", Where::posix, {{"m.dxf.", sample()}}, {"m.dxf."}, 0, found("m.dxf.", "m.dxf..rak"),
       {{"m.dxf..rak", converted}}},
  };
  for (const FileNameCase& c : cases) {
    if (!runs_here(c.where)) continue;
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.write("map1.dxf", sample());
    for (const auto& [path, bytes] : c.files) dir.write(path, bytes);
    Files expected = dir.entries();
    for (const auto& [path, bytes] : c.changed) expected[path] = bytes;
    const RunResult run = dir.run(Invocation{c.arguments});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    Files entries = dir.entries();
    for (const std::string& picture : c.drawn) {
      EXPECT_TRUE(entries[picture].starts_with("<?xml")) << picture;
      entries.erase(picture);
    }
    EXPECT_EQ(entries, expected);
  }
}

}  // namespace
