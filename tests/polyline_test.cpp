// Polylines and vertices of the chosen layer (records 7, 1, 0), through the built program.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace {

// One drawing fed through the whole program and the record text it must leave behind; name is
// shown by SCOPED_TRACE when a case fails, since all cases share one test.
struct PolylineCase {
  const char* name;
  std::string drawing;
  std::string expected;
};

// Group code and value pairs on lines of their own, as a drawing holds them.
std::string dxf(const std::string& pairs) {
  // Every space becomes a line feed, so each token of pairs lands on a line of its own; for
  // example "0 VERTEX" becomes "0\nVERTEX\n". A value that itself holds a space cannot be written
  // this way.
  std::string text = pairs;
  for (char& c : text) c = c == ' ' ? '\n' : c;
  // The drawing ends with a line feed after its last token, so the final value is a complete line.
  return text + "\n";
}

// A vertex at (13, 41) on HA_6292 with groups 30 and 70 present, used after the unusual vertices
// to show that reading picks up again on a well-formed one.
const char* const kUsualVertex = "0 VERTEX 8 HA_6292 10 13.0 20 41.0 30 0.0 70 0";

// The full layout a drawing has: a HEADER section with both extents, then one polyline of three
// vertices ended by SEQEND.
TEST(Polylines, PointListExample) {
  const std::string drawing = dxf(
      "0 SECTION 2 HEADER 9 $EXTMIN 10 0.0 20 0.0 30 0.0 9 $EXTMAX 10 250.5 20 980.0 30 0.0 0 ENDSEC "
      "0 SECTION 2 ENTITIES 0 POLYLINE 8 HA_6292 66 1 10 0.0 20 0.0 30 0.0 70 0 "
      "0 VERTEX 8 HA_6292 10 12.5 20 40.25 30 0.0 70 0 "
      "0 VERTEX 8 HA_6292 10 13.0 20 41.0 30 0.0 70 0 "
      "0 VERTEX 8 HA_6292 10 13.75 20 41.5 30 0.0 70 0 "
      "0 SEQEND 8 HA_6292 0 ENDSEC 0 EOF");
  // The header's $EXTMIN (0, 0) and $EXTMAX (250.5, 980) come out as records 4 and 5, then record
  // 6 with zeros. The polyline gives record 7, its first vertex record 1 and each later vertex
  // record 0.
  EXPECT_EQ(convert(drawing), records({"4 0.000000 0.000000", "5 250.500000 980.000000", "6 0.000000 0.000000",
                                       "7 0.000000 0.000000", "1 12.500000 40.250000", "0 13.000000 41.000000",
                                       "0 13.750000 41.500000"}));
}

// Drawings with no header section, so no case expects records 4 to 6 except the one whose $EXTMIN
// token sits inside an entity.
TEST(Polylines, Drawings) {
  // A polyline header on HA_6292 with no coordinates, placed before most cases' vertices so that
  // they start with record 7.
  const std::string polyline = "0 POLYLINE 8 HA_6292 66 1 70 0 ";
  // The cases include vertices whose layer is matched case-sensitively ("ha_6292" gives nothing),
  // group codes that are read as integers only in their leading part, and cut-off drawings that
  // must still leave the records written before the cut.
  const PolylineCase cases[] = {
      {"usual form", dxf(polyline + kUsualVertex + " " + kUsualVertex),
       records({"7 0.000000 0.000000", "1 13.000000 41.000000", "0 13.000000 41.000000"})},
      {"handle groups", dxf("0 POLYLINE 5 2A 8 HA_6292 66 1 0 VERTEX 5 2B 8 HA_6292 10 1 20 2 30 0 70 0 "
                            "0 VERTEX 5 2C 8 HA_6292 10 3 20 4 30 0 70 0 0 SEQEND 5 2D 8 HA_6292"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000"})},
      {"vertices with group 30 and no 70",
       dxf(polyline + "0 VERTEX 8 HA_6292 10 1 20 2 30 0 0 VERTEX 8 HA_6292 10 3 20 4 30 0 "
                      "0 VERTEX 8 HA_6292 10 5 20 6 30 0 0 SEQEND"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000", "0 5.000000 6.000000"})},
      {"vertices with groups 10 and 20 only, odd count",
       dxf(polyline + "0 VERTEX 8 HA_6292 10 1 20 2 0 VERTEX 8 HA_6292 10 3 20 4 0 VERTEX 8 HA_6292 10 5 20 6 "
                      "0 SEQEND 0 POLYLINE 8 HA_6292 0 VERTEX 8 HA_6292 10 7 20 8 0 SEQEND"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000", "0 5.000000 6.000000",
                "7 0.000000 0.000000", "1 7.000000 8.000000"})},
      {"a z value of 10.x is no second vertex",
       dxf(polyline + "0 VERTEX 8 HA_6292 10 1 20 2 30 10.052 70 10 0 SEQEND"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"other layers give nothing",
       dxf("0 POLYLINE 8 ROADS 0 VERTEX 8 ROADS 10 1 20 2 0 VERTEX 8 ha_6292 10 1 20 2 0 SEQEND"), ""},
      {"vertex on the layer after a polyline elsewhere is record 0",
       dxf("0 POLYLINE 8 ROADS 0 VERTEX 8 HA_6292 10 1 20 2 0 SEQEND"), records({"0 1.000000 2.000000"})},
      {"two headers in a row", dxf(polyline + polyline + kUsualVertex),
       records({"7 0.000000 0.000000", "7 0.000000 0.000000", "1 13.000000 41.000000"})},
      {"layer code past the twelfth token", dxf("0 POLYLINE 5 1 6 2 62 3 39 4 66 1 70 0 8 HA_6292 " +
                                                 std::string(kUsualVertex)),
       records({"0 13.000000 41.000000"})},
      {"layer code past the sixth token of a vertex", dxf(polyline + "0 VERTEX 5 1 6 2 62 3 8 HA_6292 10 1 20 2"),
       records({"7 0.000000 0.000000"})},
      {"layer code as the twelfth token", dxf("0 POLYLINE 5 1 6 2 62 3 39 4 66 1 8 HA_6292 " +
                                               std::string(kUsualVertex)),
       records({"7 0.000000 0.000000", "1 13.000000 41.000000"})},
      {"group codes 10.0, 10abc, +10 count as 10; the y group code is not looked at",
       dxf(polyline + "0 VERTEX 8 HA_6292 10.0 1 20 2 0 VERTEX 8 HA_6292 10abc 3 20 4 0 VERTEX 8 HA_6292 +10 5 99 6"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000", "0 3.000000 4.000000", "0 5.000000 6.000000"})},
      {"group code out of the int range is not 10",
       dxf(polyline + "0 VERTEX 8 HA_6292 4294967306 1 20 2 10 3 20 4"),
       records({"7 0.000000 0.000000", "1 3.000000 4.000000"})},
      {"no group code 10", dxf(polyline + "0 VERTEX 8 HA_6292 11 1 21 2 31 0 " + kUsualVertex),
       records({"7 0.000000 0.000000", "1 13.000000 41.000000"})},
      {"vertex whose numbers fail writes nothing and searches on",
       dxf(polyline + "0 VERTEX 8 HA_6292 10 x 20 y 10 5 20 6 " + kUsualVertex),
       records({"7 0.000000 0.000000", "1 5.000000 6.000000", "0 13.000000 41.000000"})},
      {"vertex whose numbers fail and stop", dxf(polyline + "0 VERTEX 8 HA_6292 10 abc 20 y " + kUsualVertex),
       records({"7 0.000000 0.000000", "1 13.000000 41.000000"})},
      {"drawing cut inside a vertex", dxf(polyline + "0 VERTEX 8 HA_6292 10 1 20"), records({"7 0.000000 0.000000"})},
      {"drawing cut after the group code 10", dxf(polyline + "0 VERTEX 8 HA_6292 10"),
       records({"7 0.000000 0.000000"})},
      {"keyword ends the header search", dxf("0 POLYLINE 8 ROADS 0 $EXTMIN 10 1 20 2 8 HA_6292"),
       records({"4 1.000000 2.000000"})},
      {"keyword ends the vertex layer search", dxf(polyline + "0 VERTEX 0 VERTEX 8 HA_6292 10 1 20 2"),
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"layer named like a keyword is a keyword", dxf("0 POLYLINE 8 VERTEX 8 HA_6292 10 1 20 2"),
       records({"0 1.000000 2.000000"})},
      {"polyline header cut short", dxf("0 POLYLINE 8"), ""},
  };
  // Each case gets a fresh temporary directory through convert, so no output file is left over
  // from an earlier case.
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A run that exits with a non-zero status returns "exit status N" instead of records, so this
    // comparison reports that status rather than stopping the loop.
    EXPECT_EQ(convert(c.drawing), c.expected);
  }
}

// The sample drawing is converted twice, with "0\n" and then "1\n" as the reply to the menu. Both
// runs give the same header records 4 to 6.
TEST(Polylines, SampleDrawing) {
  const std::string drawing = read_file(std::string(POLYDUMP_EXAMPLES) + "/map1.dxf");
  // With reply 0 there are two polylines, of 4 and 5 vertices. The last vertex of the second
  // repeats its first point (403600.5, 6204200).
  EXPECT_EQ(convert(drawing, "0\n"),
            records({"4 402150.250000 6203410.500000", "5 404980.750000 6205122.125000", "6 0.000000 0.000000",
                     "7 0.000000 0.000000", "1 402150.250000 6203410.500000", "0 402611.875000 6203588.062500",
                     "0 403020.400000 6203902.150000", "0 403512.000000 6204105.750000", "7 0.000000 0.000000",
                     "1 403600.500000 6204200.000000", "0 403750.250000 6204310.875000",
                     "0 403980.000000 6204402.500000", "0 404205.062500 6204498.000000",
                     "0 403600.500000 6204200.000000"}));
  // With reply 1 there is a single polyline of three different vertices. Its last point equals the
  // $EXTMAX of record 5.
  EXPECT_EQ(convert(drawing, "1\n"),
            records({"4 402150.250000 6203410.500000", "5 404980.750000 6205122.125000", "6 0.000000 0.000000",
                     "7 0.000000 0.000000", "1 404100.125000 6204950.500000", "0 404500.000000 6205000.000000",
                     "0 404980.750000 6205122.125000"}));
}

}  // namespace
