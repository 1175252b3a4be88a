// --join through the built program: the options and their usage errors, the summary, the
// layer list and the picture of joined lists, blocks placed end to end, and a drawing large
// enough to be read in pieces, joined alike at every -j and as the plain reference joins the
// lists that the program writes without --join.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plain_join.h"
#include "program_runner.h"

namespace {

constexpr const char* kOpening =
    "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n100\n20\n100\n0\nENDSEC\n";

// An LWPOLYLINE of two vertices on layer.
std::string piece(const std::string& layer, const std::string& x1, const std::string& y1, const std::string& x2,
                  const std::string& y2) {
  return "0\nLWPOLYLINE\n8\n" + layer + "\n90\n2\n10\n" + x1 + "\n20\n" + y1 + "\n10\n" + x2 + "\n20\n" + y2 + "\n";
}

// Three pieces of a shore, given reversed and out of order, one a millionth astray (the chain
// keeps its own value of the vertex they share), and an island: a closed square of four
// pieces; and a block of one piece placed three times end to end on layer PLACED.
std::string small_drawing() {
  return std::string(kOpening) +
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSTEP\n10\n0\n20\n0\n" + piece("0", "0", "0", "1", "0.5") +
         "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + piece("SHORE", "2", "0", "3", "0") +
         piece("SHORE", "1", "0", "0", "0") + piece("SHORE", "2.000001", "0", "1", "0") +
         piece("SHORE", "10", "10", "11", "10") + piece("SHORE", "11", "11", "10", "11") +
         piece("SHORE", "11", "10", "11", "11") + piece("SHORE", "10", "11", "10", "10") +
         "0\nINSERT\n2\nSTEP\n8\nPLACED\n10\n0\n20\n0\n0\nINSERT\n2\nSTEP\n8\nPLACED\n10\n2\n20\n1\n"
         "0\nINSERT\n2\nSTEP\n8\nPLACED\n10\n1\n20\n0.5\n0\nENDSEC\n0\nEOF\n";
}

// A LINE on layer.
std::string line(const std::string& layer, const std::string& x1, const std::string& y1, const std::string& x2,
                 const std::string& y2) {
  return "0\nLINE\n8\n" + layer + "\n10\n" + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2 + "\n";
}

const std::string kExtents = records({"4 0.000000 0.000000", "5 100.000000 100.000000", "6 0.000000 0.000000"});

TEST(JoinCommand, JoinsTheShoreAndTheIslandAndTellsIt) {
  ProgramDir dir;
  dir.write("d.dxf", small_drawing());
  const RunResult run = dir.run(Invocation{{"--join", "-l", "SHORE", "d.dxf"}});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "d.dxf -> d.rak: 2 polylines, 9 vertices on layer \"SHORE\"; 7 polylines joined into 2\n");
  EXPECT_EQ(dir.read("d.rak"),
            kExtents + records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000",
                                "0 2.000000 0.000000", "0 3.000000 0.000000", "7 0.000000 0.000000",
                                "1 10.000000 10.000000", "0 11.000000 10.000000", "0 11.000000 11.000000",
                                "0 10.000000 11.000000", "0 10.000000 10.000000"}));
  // D = 0: the piece a millionth astray stays apart.
  const RunResult exact = dir.run(Invocation{{"--join-tolerance", "0", "-l", "SHORE", "d.dxf"}});
  EXPECT_EQ(exact.errors, "d.dxf -> d.rak: 3 polylines, 10 vertices on layer \"SHORE\"; 7 polylines joined into 3\n");
}

TEST(JoinCommand, JoinsBlocksPlacedEndToEnd) {
  ProgramDir dir;
  dir.write("d.dxf", small_drawing());
  const RunResult run = dir.run(Invocation{{"--join", "-q", "-l", "PLACED", "d.dxf"}});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(dir.read("d.rak"), kExtents + records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.500000",
                                                   "0 2.000000 1.000000", "0 3.000000 1.500000"}));
}

TEST(JoinCommand, LayerListAndPictureShowTheJoinedLists) {
  ProgramDir dir;
  dir.write("d.dxf", small_drawing());
  EXPECT_EQ(dir.run(Invocation{{"--list-layers", "d.dxf"}}).console, "PLACED\t3\t6\nSHORE\t7\t14\n");
  EXPECT_EQ(dir.run(Invocation{{"--list-layers", "--join", "d.dxf"}}).console, "PLACED\t1\t4\nSHORE\t2\t9\n");
  // The picture of the conversion is the picture of the joined point list.
  const RunResult run = dir.run(Invocation{{"--join", "-q", "-l", "SHORE", "--svg", "d.svg", "d.dxf"}});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(dir.run(Invocation{{"--svg", "list.svg", "d.rak"}}).status, 0);
  const std::string picture = dir.read("d.svg");
  EXPECT_EQ(picture.substr(picture.find("<path")), dir.read("list.svg").substr(dir.read("list.svg").find("<path")));
  EXPECT_EQ(picture.find("<path", picture.find("<path", picture.find("<path") + 1) + 1), std::string::npos)
      << "two lines, no more";
}

TEST(JoinCommand, RefusesWhatItCannotDo) {
  ProgramDir dir;
  dir.write("d.dxf", small_drawing());
  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--join-tolerance", "-0.1", "d.dxf"},
       "--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, and \"-0.1\" is not one"},
      {{"--join-tolerance", "inf", "d.dxf"},
       "--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, and \"inf\" is not one"},
      {{"--join-tolerance", "1e", "d.dxf"},
       "--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, and \"1e\" is not one"},
      {{"--join-tolerance=", "d.dxf"},
       "--join-tolerance takes a distance of 0 or more, written as a decimal such as 0.000001, and \"\" is not one"},
      {{"--join", "-r", "words", "d.dxf"}, "--join belongs to the entity reader, not to --reader words"},
      {{"--join-tolerance", "1", "-r", "words", "d.dxf"},
       "--join-tolerance belongs to the entity reader, not to --reader words"},
      {{"--join", "--svg", "p.svg", "d.rak"},
       "--join joins the point lists of a conversion, and a point list given with --svg is only drawn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const RunResult run = dir.run(Invocation{c.arguments});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "seawrack_polydump: " + std::string(c.problem) +
                              "\nusage: seawrack_polydump [OPTIONS] DRAWING...  (--help lists the options)\n");
    EXPECT_FALSE(dir.exists("d.rak"));
  }
}

// Some 20 MB, more than the program reads in one pass: chains of pieces along rows, each
// chain's pieces given in a shuffled order, some reversed, some a millionth astray, some
// lines and some polylines, with many
// pieces of a long-named layer between them (few pieces to join: the reference is quadratic).
std::string large_join_drawing() {
  std::string drawing = std::string(kOpening) + "0\nSECTION\n2\nENTITIES\n";
  const std::string other(300, 'o');
  unsigned state = 1;
  for (int row = 0; row < 500; ++row) {
    const std::string y = std::to_string(row);
    const int order[] = {2, 0, 3, 1};
    for (int k : order) {
      state = state * 1103515245 + 12345;
      const std::string from = std::to_string(k), to = std::to_string(k + 1) + ((state >> 16) % 5 == 0 ? ".000001" : "");
      const auto& entity = (state >> 21) % 2 == 0 ? piece : line;
      drawing += (state >> 20) % 2 == 0 ? entity("SHORE", from, y, to, y) : entity("SHORE", to, y, from, y);
    }
    for (int k = 0; k < 110; ++k) drawing += piece(other, "0", y, "1", y);
  }
  return drawing + "0\nENDSEC\n0\nEOF\n";
}

TEST(JoinCommand, LargeDrawingJoinsAlikeAtEveryJobCount) {
  ProgramDir dir;
  dir.write("big.dxf", large_join_drawing());
  const RunResult unjoined = dir.run(Invocation{{"-j", "1", "-q", "-l", "SHORE", "big.dxf"}});
  ASSERT_EQ(unjoined.status, 0) << unjoined.errors;
  const std::string expected = plain_join::joined(dir.read("big.rak"), 1);
  const std::string threads = testing_windows_program() ? "2" : "3";
  std::string one_pass_summary;
  for (const std::string& jobs : {std::string("1"), threads}) {
    SCOPED_TRACE("-j " + jobs);
    const RunResult run = dir.run(Invocation{{"-j", jobs, "--join", "-l", "SHORE", "big.dxf"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("; 2000 polylines joined into "), std::string::npos) << run.errors;
    EXPECT_TRUE(dir.read("big.rak") == expected) << "the joined point list differs from the reference";
    // The kinds of the lists given are told alike however the drawing was read.
    if (one_pass_summary.empty()) one_pass_summary = run.errors;
    EXPECT_EQ(run.errors, one_pass_summary);
  }
}

}  // namespace
