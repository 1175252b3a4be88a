// A drawing larger than a piece, read by the built program on several threads (-j): the point
// list, the summary, the warnings of undefined blocks, the failure and the layer list are
// those of -j 1, byte for byte, in both geometries; and whatever follows the place where one
// pass stops, to a file and to standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace {

// Some 25 MB, more than the program reads in one pass: a block placed along the way, INSERTs
// of an undefined block, polylines with arcs on a few layers, then layers met late only, which
// a summary names when nothing was found, and many layers of long names for the layer list.
std::string large_drawing() {
  std::string drawing =
      "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n100\n20\n100\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLWPOLYLINE\n8\n0\n70\n1\n10\n0\n20\n0\n42\n1\n10\n1\n"
      "20\n0\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const std::string long_name(200, 'x');
  for (int i = 0; i < 90000; ++i) {
    const std::string n = std::to_string(i);
    drawing += "0\nPOLYLINE\n8\n";
    if (i == 80000) {
      // A layer met late only, which the summary of a layer with nothing on it names first.
      drawing += "0 late";
    } else if (i % 3 == 0) {
      drawing += "HA_6292";
    } else {
      drawing += 'L';
      drawing += std::to_string(i % 5);
      drawing += long_name;
    }
    drawing += "\n66\n1\n0\nVERTEX\n8\n0\n10\n";
    drawing += n;
    drawing += "\n20\n1.5\n42\n0.25\n0\nVERTEX\n10\n";
    drawing += n;
    drawing += ".5\n20\n-2\n0\nSEQEND\n";
    if (i % 1000 == 0) {
      drawing += "0\nINSERT\n2\nB\n8\nHA_6292\n10\n";
      drawing += n;
      drawing += "\n20\n3\n0\nINSERT\n2\nNONE\n8\nL\n";
    }
  }
  // Layers of names long enough that a piece's tally outgrows what it holds until its turn,
  // each with a polyline of two vertices.
  const std::string longer_name(3000, 'n');
  for (int i = 0; i < 1200; ++i) {
    drawing += "0\nLWPOLYLINE\n8\n";
    drawing += std::to_string(i);
    drawing += longer_name;
    drawing += "\n10\n1\n20\n2\n10\n3\n20\n4\n";
  }
  return drawing + "0\nENDSEC\n0\nEOF\n";
}

struct Outcome {
  RunResult run;
  std::string records;
};

Outcome run(const std::string& drawing, const std::vector<std::string>& arguments) {
  ProgramDir dir;
  dir.write("big.dxf", drawing);
  Outcome outcome{dir.run(Invocation{arguments}), ""};
  outcome.records = dir.read("big.rak");
  return outcome;
}

TEST(Pieces, LargeDrawingGivesWhatOneThreadGives) {
  const std::string drawing = large_drawing();
  // A value that is no number, near the end.
  const std::string failing = drawing.substr(0, drawing.size() - 40) + "0\nVERTEX\n10\nx\n";
  const std::string threads = testing_windows_program() ? "2" : "3";
  const std::vector<std::vector<std::string>> runs = {
      {"big.dxf"}, {"--geometry", "stored", "big.dxf"}, {"--list-layers", "big.dxf"}, {"-l", "nothing", "big.dxf"},
      {"-l", "HA_6292", "-l", "0 late", "big.dxf"}};
  for (const std::string* text : {&drawing, &failing}) {
    for (const std::vector<std::string>& arguments : runs) {
      SCOPED_TRACE(testing::PrintToString(arguments) + (text == &failing ? ", failing" : ""));
      std::vector<std::string> one{"-j", "1"}, several{"-j", threads};
      one.insert(one.end(), arguments.begin(), arguments.end());
      several.insert(several.end(), arguments.begin(), arguments.end());
      const Outcome alone = run(*text, one);
      const Outcome side_by_side = run(*text, several);
      EXPECT_EQ(side_by_side.run.status, alone.run.status);
      EXPECT_EQ(side_by_side.run.errors, alone.run.errors);
      EXPECT_EQ(side_by_side.run.console, alone.run.console);
      EXPECT_TRUE(side_by_side.records == alone.records) << "the point lists differ";
      // The world geometry places blocks, and tells the undefined ones.
      if (arguments[0] != "--geometry") {
        EXPECT_NE(alone.run.errors.find("block \"NONE\" is not defined"), std::string::npos) << alone.run.errors;
      }
    }
  }
}

// Long polylines on the chosen layer, some 20 MB: each piece of the drawing gathers megabytes
// of records.
std::string long_polylines(int polylines, int first) {
  std::string entities;
  for (int i = first; i < first + polylines; ++i) {
    entities += "0\nPOLYLINE\n8\nHA_6292\n66\n1\n";
    for (int v = 0; v < 40000; ++v) {
      entities += "0\nVERTEX\n8\nHA_6292\n10\n";
      entities += std::to_string(i * 40000 + v);
      entities += ".25\n20\n-";
      entities += std::to_string(v);
      entities += "\n";
    }
    entities += "0\nSEQEND\n";
  }
  return entities;
}

TEST(Pieces, WhatFollowsWhereOnePassStopsIsNeverWritten) {
  const std::string header =
      "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n1\n20\n1\n0\nENDSEC\n";
  const std::string open = "0\nSECTION\n2\nENTITIES\n", close = "0\nENDSEC\n";
  const std::string first = long_polylines(5, 0), second = long_polylines(5, 5);
  const std::string half = first.substr(0, first.rfind("0\nVERTEX", first.size() / 2));
  const std::pair<const char*, std::string> drawings[] = {
      {"EOF group", header + open + half + "0\nEOF\n" + first + second},
      {"Ctrl-Z", header + open + half + "\x1a" + first + second},
      {"failure", header + open + half + "0\nVERTEX\n10\nx\n" + first + second + close + "0\nEOF\n"},
      {"second ENTITIES section", header + open + first + close + open + second + close + "0\nEOF\n"},
      {"other section", header + open + first + close + "0\nSECTION\n2\nOBJECTS\n" + second + close + "0\nEOF\n"},
  };
  const std::vector<std::string> jobs =
      testing_windows_program() ? std::vector<std::string>{"2"} : std::vector<std::string>{"2", "7"};
  for (const auto& [stop, drawing] : drawings) {
    ProgramDir dir;
    dir.write("big.dxf", drawing);
    for (const char* output : {"big.rak", "-"}) {
      SCOPED_TRACE(std::string(stop) + ", to " + output);
      const RunResult alone = dir.run(Invocation{{"-j", "1", "-o", output, "big.dxf"}});
      const std::string alone_records = output == std::string("-") ? alone.console : dir.read("big.rak");
      for (const std::string& threads : jobs) {
        const RunResult side_by_side = dir.run(Invocation{{"-j", threads, "-o", output, "big.dxf"}});
        const std::string records = output == std::string("-") ? side_by_side.console : dir.read("big.rak");
        EXPECT_EQ(side_by_side.status, alone.status) << "-j " << threads;
        EXPECT_EQ(side_by_side.errors, alone.errors) << "-j " << threads;
        EXPECT_TRUE(records == alone_records) << "-j " << threads << ": the point lists differ, " << records.size()
                                              << " bytes against " << alone_records.size();
      }
    }
  }
}

}  // namespace
