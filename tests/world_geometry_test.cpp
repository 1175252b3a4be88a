// What a drawing shows in model space (--geometry world), through the built program: small
// drawings of placed blocks, paper space, object coordinates, arcs and closed outlines, LINEs,
// ARCs, CIRCLEs, ELLIPSEs and SPLINEs, the kinds chosen and the warnings of malformed curves, each
// with its records worked out by hand. The plain reference of plain_world_reader.h must give
// the same rows, so that it can stand for the hand on drawings too large to work out.
//
// Hand-worked rows carry 6 decimals, rounded by hand: a program's value is held to them within
// one unit of the sixth decimal, its record codes exactly (world_records.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drawing_lines.h"
#include "plain_dxf_reader.h"
#include "plain_world_reader.h"
#include "program_runner.h"
#include "record_lines.h"
#include "world_records.h"

namespace {

// A drawing of a BLOCKS section and an ENTITIES section, each written as "|"-separated lines
// that end with "|".
std::string drawing(const std::string& blocks, const std::string& entities) {
  // The blocks and entities strings must each end with "|", so that group codes and values stay in
  // pairs when they are joined between the SECTION, ENDSEC and EOF lines.
  return lines("0|SECTION|2|BLOCKS|" + blocks + "0|ENDSEC|0|SECTION|2|ENTITIES|" + entities + "0|ENDSEC|0|EOF");
}

std::string block(const std::string& name, const std::string& base, const std::string& members) {
  // base is passed without a trailing "|" and members with one. The block and its ENDBLK both sit
  // on layer 0, with flags 0.
  return "0|BLOCK|8|0|2|" + name + "|70|0|" + base + "|" + members + "0|ENDBLK|8|0|";
}

std::string lwpolyline(const std::string& layer, const std::string& groups) {
  // groups is passed without a trailing "|"; the helper appends it after the layer and the groups.
  return "0|LWPOLYLINE|8|" + layer + "|" + groups + "|";
}

std::string insert(const std::string& name, const std::string& layer, const std::string& groups) {
  // groups hold what the cases place: the point (10, 20, 30), scales (41, 42, 43), rotation (50),
  // column and row counts (70, 71), their spacings (44, 45) and the extrusion (210, 220, 230).
  return "0|INSERT|8|" + layer + "|2|" + name + "|" + groups + "|";
}

// Group text for 0,0,0, used both as a block base point and as an insertion point.
const char* const kOrigin = "10|0|20|0|30|0";

// Base point 1,1: the outline's corners 0,0, 2,0 and 2,1 in the block's coordinates.
const std::string kMark = block("MARK", "10|1|20|1|30|0", lwpolyline("SEA", "90|3|70|0|10|1|20|1|10|3|20|1|10|3|20|2"));
// A segment from 0,0 to 1,0.
const std::string kDot = block("DOT", kOrigin, lwpolyline("SEA", "10|0|20|0|10|1|20|0"));

// INNER holds an outline on layer 0, one on K and one without a layer; OUTER, defined before
// it, places it on 0 and on M; TOP places OUTER on 0.
const std::string kNestedBlocks =
    block("OUTER", kOrigin, insert("INNER", "0", "10|10|20|0") + insert("INNER", "M", "10|20|20|0")) +
    block("INNER", kOrigin,
          lwpolyline("0", "10|0|20|0|10|1|20|0") + lwpolyline("K", "10|0|20|0|10|0|20|1") +
              "0|LWPOLYLINE|10|2|20|2|10|3|20|3|") +
    block("TOP", kOrigin, insert("OUTER", "0", "10|0|20|1000"));
// Worked through with the rows of the SEA case: INNER's layer-0 segment from 0,0 to 1,0 sits at
// 10,0 in OUTER, and OUTER on SEA at 100,0 scaled 2 puts it at 120,0 to 122,0. The outline without
// a layer group, from 2,2 to 3,3, lands at 124,4 to 126,6, so it is drawn like a layer-0 outline.
const std::string kNestedEntities = insert("OUTER", "SEA", "10|100|20|0|41|2|42|2") + insert("INNER", "0", kOrigin) +
                                    insert("TOP", "DEEP", kOrigin);

// Each model-space entity with 67 = 1 draws nothing, and only the 67 = 0 outline from 3,3 to 4,4
// stays. PAPERISH's member carries 67 = 1 too, yet placed at 10,10 it is still drawn, from 10,10
// to 11,11, and keeps its own layer SEA although the INSERT is on X.
const std::string kPaperSpace = drawing(
    block("PAPERISH", kOrigin, "0|LWPOLYLINE|8|SEA|67|1|10|0|20|0|10|1|20|1|"),
    "0|LWPOLYLINE|8|SEA|67|1|10|1|20|1|10|2|20|2|"
    "0|POLYLINE|8|SEA|67|1|66|1|70|0|0|VERTEX|8|SEA|10|1|20|1|0|VERTEX|8|SEA|10|2|20|2|0|SEQEND|"
    "0|INSERT|8|SEA|67|1|2|PAPERISH|10|50|20|50|"
    "0|LWPOLYLINE|8|SEA|67|0|10|3|20|3|10|4|20|4|" +
        insert("PAPERISH", "X", "10|10|20|10"));

// LOOSE is defined but never placed, so only the model-space outline from 5,5 to 6,6 appears.
const std::string kUnplaced = drawing(block("LOOSE", kOrigin, lwpolyline("SEA", "10|1|20|1|10|2|20|2")),
                                      lwpolyline("SEA", "10|5|20|5|10|6|20|6"));

struct WorldCase {
  const char* what;
  std::string drawing;
  std::string layer;
  std::vector<std::string> step;  // the --arc-step option, or none for the default
  // Each point list starts with "7 0 0", its first point is written "1 x y" and every later point
  // "0 x y", as all the rows here show.
  std::string records;            // worked out by hand
};

// Worked through for the first case: MARK's corners relative to its base 1,1 are 0,0, 2,0 and 2,1.
// Scaled 2 at 10,20 they become 10,20, 14,20 and 14,22. With y scaled 3 and turned 90 degrees at
// 100,0, the corner 2,1 becomes 2,3, then -3,2, then 97,2. In the mirrored case the corner 2,0
// becomes -2,0, turned 30 degrees gives -1.732051,-1, and at 10,20 that is 8.267949,19.
std::vector<WorldCase> cases() {
  // With 90-degree steps a bulge of ±1 gives two parts: from 0,0 to 2,0, bulge 1 passes 1,-1 and
  // bulge -1 passes 1,1. A quarter ellipse of ratio 0.5 goes in steps of 45 degrees, through
  // 1.414214,-0.707107 under the mirrored extrusion.
  const std::vector<std::string> step_90 = {"--arc-step", "90"};
  return {
      {"a block placed twice, scaled by 2 and by 1,3 rotated 90 degrees, with a polyline between",
       drawing(kMark, insert("MARK", "X", "10|10|20|20|30|0|41|2|42|2|43|2") + lwpolyline("SEA", "10|0|20|0|10|5|20|5") +
                          insert("MARK", "X", "10|100|20|0|42|3|50|90")),
       "SEA",
       {},
       records({"7 0 0", "1 10 20", "0 14 20", "0 14 22", "7 0 0", "1 0 0", "0 5 5", "7 0 0", "1 100 0", "0 100 2",
                "0 97 2"})},
      {"mirrored placements: x scale -1, then turned 30 degrees as well",
       drawing(kMark, insert("MARK", "X", "10|10|20|20|41|-1") + insert("MARK", "X", "10|10|20|20|41|-1|50|30")),
       "SEA",
       {},
       records({"7 0 0", "1 10 20", "0 8 20", "0 8 21", "7 0 0", "1 10 20", "0 8.267949 19", "0 7.767949 19.866025"})},
      {"a grid of 2 rows and 3 columns turned 90 degrees, rows outer; coinciding columns once; counts "
       "below 1 as 1",
       drawing(kDot, insert("DOT", "X", "10|0|20|0|50|90|70|3|71|2|44|10|45|5") +
                         insert("DOT", "X", "10|100|20|0|70|3|71|2|44|0|45|5") +
                         insert("DOT", "X", "10|200|20|0|70|0|71|-2|44|10|45|10")),
       "SEA",
       {},
       records({"7 0 0", "1 0 0",     "0 0 1",     "7 0 0", "1 0 10",  "0 0 11",  "7 0 0", "1 0 20",  "0 0 21",
                "7 0 0", "1 -5 0",    "0 -5 1",    "7 0 0", "1 -5 10", "0 -5 11", "7 0 0", "1 -5 20", "0 -5 21",
                "7 0 0", "1 100 0",   "0 101 0",   "7 0 0", "1 100 5", "0 101 5", "7 0 0", "1 200 0", "0 201 0"})},
      {"a block in a block: layer 0 takes the placing INSERT's layer", drawing(kNestedBlocks, kNestedEntities), "SEA",
       {},
       records({"7 0 0", "1 120 0", "0 122 0", "7 0 0", "1 124 4", "0 126 6"})},
      {"a block in a block: an INSERT on M gives its layer-0 outlines to M", drawing(kNestedBlocks, kNestedEntities),
       "M",
       {},
       records({"7 0 0", "1 140 0", "0 142 0", "7 0 0", "1 144 4", "0 146 6", "7 0 0", "1 20 1000", "0 21 1000",
                "7 0 0", "1 22 1002", "0 23 1003"})},
      {"a block in a block: outlines on K keep their layer", drawing(kNestedBlocks, kNestedEntities), "K",
       {},
       records({"7 0 0", "1 120 0", "0 120 2", "7 0 0", "1 140 0", "0 140 2", "7 0 0", "1 0 0", "0 0 1", "7 0 0",
                "1 10 1000", "0 10 1001", "7 0 0", "1 20 1000", "0 20 1001"})},
      {"a block in a block: layer 0 goes up through INSERTs on 0 to the model space's",
       drawing(kNestedBlocks, kNestedEntities), "DEEP",
       {},
       records({"7 0 0", "1 10 1000", "0 11 1000", "7 0 0", "1 12 1002", "0 13 1003"})},
      {"a block in a block: layer 0 stays 0 placed on 0 in model space", drawing(kNestedBlocks, kNestedEntities), "0",
       {},
       records({"7 0 0", "1 0 0", "0 1 0", "7 0 0", "1 2 2", "0 3 3"})},
      {"a block never placed draws nothing", kUnplaced, "SEA", {}, records({"7 0 0", "1 5 5", "0 6 6"})},
      {"paper space (67 = 1) draws nothing; in a block, group 67 does not count", kPaperSpace, "SEA",
       {},
       records({"7 0 0", "1 3 3", "0 4 4", "7 0 0", "1 10 10", "0 11 11"})},
      {"object coordinates: extrusions 0,0,-1, 1,0,0, 0,1,0 and one near 0,0,1; a 2D POLYLINE at its own "
       "elevation; a 3D polyline in world coordinates; an INSERT with extrusion 0,0,-2 and one of a mirrored "
       "outline",
       drawing(kMark + block("FLIP", kOrigin, lwpolyline("SEA", "10|1|20|0|10|2|20|0|210|0|220|0|230|-1")),
               lwpolyline("SEA", "38|3|10|1|20|2|10|3|20|4|210|0|220|0|230|-1") +
                   lwpolyline("SEA", "38|7|10|1|20|2|10|3|20|4|210|1|220|0|230|0") +
                   lwpolyline("SEA", "38|7|10|1|20|2|10|3|20|4|210|0|220|1|230|0") +
                   lwpolyline("SEA", "38|50|10|100|20|2|10|0|20|0|210|0.01|220|0|230|1") +
                   "0|POLYLINE|8|SEA|66|1|10|0|20|0|30|7|70|0|210|1|220|0|230|0|0|VERTEX|8|SEA|10|1|20|2|30|99|"
                   "0|VERTEX|8|SEA|10|3|20|4|0|SEQEND|"
                   "0|POLYLINE|8|SEA|66|1|70|8|210|0|220|0|230|-1|0|VERTEX|8|SEA|10|1|20|2|30|5|70|32|"
                   "0|VERTEX|8|SEA|10|3|20|4|30|6|70|32|0|SEQEND|" +
                   insert("MARK", "X", "10|10|20|20|30|0|210|0|220|0|230|-2") +
                   insert("FLIP", "X", "10|10|20|0|210|0|220|0|230|-1")),
       "SEA",
       {},
       records({"7 0 0", "1 -1 2", "0 -3 4", "7 0 0", "1 7 1", "0 7 3", "7 0 0", "1 -1 7", "0 -3 7", "7 0 0",
                "1 100.494975 2", "0 0.499975 0", "7 0 0", "1 7 1", "0 7 3", "7 0 0", "1 1 2", "0 3 4", "7 0 0",
                "1 -10 20", "0 -12 20", "0 -12 21", "7 0 0", "1 -9 0", "0 -8 0"})},
      {"bulges of both signs, semicircles, in steps of 90 degrees; placed arcs; bulges of a 3D polyline "
       "and of an open polyline's last vertex ignored",
       drawing(block("ARC", kOrigin, lwpolyline("SEA", "10|0|20|0|42|1|10|2|20|0")),
               lwpolyline("SEA", "10|0|20|0|42|1|10|2|20|0") + lwpolyline("SEA", "10|0|20|0|42|-1|10|2|20|0") +
                   "0|POLYLINE|8|SEA|66|1|70|0|0|VERTEX|8|SEA|10|0|20|0|42|-1|0|VERTEX|8|SEA|10|0|20|2|0|SEQEND|"
                   "0|POLYLINE|8|SEA|66|1|70|8|0|VERTEX|8|SEA|10|0|20|0|42|1|70|32|0|VERTEX|8|SEA|10|2|20|0|70|32|"
                   "0|SEQEND|" +
                   lwpolyline("SEA", "10|5|20|5|10|6|20|5|42|1") + insert("ARC", "X", "10|10|20|10|41|2|42|2|50|90") +
                   insert("ARC", "X", "10|10|20|10|41|-1")),
       "SEA", step_90,
       records({"7 0 0", "1 0 0",   "0 1 -1",  "0 2 0",   "7 0 0",   "1 0 0",  "0 1 1",  "0 2 0",  "7 0 0",
                "1 0 0", "0 -1 1",  "0 0 2",   "7 0 0",   "1 0 0",   "0 2 0",  "7 0 0",  "1 5 5",  "0 6 5",
                "7 0 0", "1 10 10", "0 12 12", "0 10 14", "7 0 0",   "1 10 10", "0 9 9", "0 8 10"})},
      {"a nearly full circle: bulge tan 85 degrees, 340 degrees in 4 steps of exactly 85",
       drawing("", lwpolyline("SEA", "10|0|20|0|42|11.430052302761348|10|2|20|0")), "SEA", {"--arc-step", "85"},
       records({"7 0 0", "1 0 0", "0 -4.736857 -6.173192", "0 1 -11.430052", "0 6.736857 -6.173192", "0 2 0"})},
      {"an arc of exactly two default steps (bulge tan 2 degrees, 8 degrees) is two parts",
       drawing("", lwpolyline("SEA", "10|0|20|0|42|0.03492076949174773|10|10|20|0")), "SEA",
       {},
       records({"7 0 0", "1 0 0", "0 5 -0.174604", "0 10 0"})},
      {"LINEs, ARCs and CIRCLEs among polylines, in file order, in steps of 90 degrees: a LINE as stored, a "
       "paper-space LINE left out, an ARC's span wrapped, an ARC of the same angles drawing nothing, an ARC from "
       "0 to 360 a full circle, a CIRCLE in 4 parts, an ARC in the object coordinates of 0,0,-1",
       drawing("", "0|LINE|8|SEA|10|1.25|20|2|11|3|21|4|" + lwpolyline("SEA", "10|5|20|5|10|6|20|6") +
                       "0|LINE|8|SEA|67|1|10|9|20|9|11|9|21|8|"
                       "0|ARC|8|SEA|10|10|20|0|40|2|50|0|51|180|"
                       "0|ARC|8|SEA|10|0|20|0|40|1|50|270|51|90|"
                       "0|ARC|8|SEA|10|0|20|0|40|1|50|30|51|30|"
                       "0|ARC|8|SEA|10|0|20|0|40|1|50|0|51|360|"
                       "0|CIRCLE|8|SEA|10|0|20|0|40|1|"
                       "0|ARC|8|SEA|10|5|20|0|30|2|40|1|50|0|51|90|210|0|220|0|230|-1|"
                       "0|CIRCLE|8|SEA|10|0|20|0|40|0|"),
       "SEA", step_90,
       records({"7 0 0", "1 1.25 2", "0 3 4", "7 0 0", "1 5 5", "0 6 6", "7 0 0", "1 12 0", "0 10 2", "0 8 0",
                "7 0 0", "1 0 -1", "0 1 0", "0 0 1", "7 0 0", "1 1 0", "0 0 1", "0 -1 0", "0 0 -1", "0 1 0",
                "7 0 0", "1 1 0", "0 0 1", "0 -1 0", "0 0 -1", "0 1 0", "7 0 0", "1 -6 0", "0 -5 1"})},
      {"curves in a placed block: those on layer 0 take the INSERT's layer, scaled 2 and moved to 10,10",
       drawing(block("CURVES", kOrigin,
                     "0|LINE|8|0|10|0|20|0|11|1|21|0|0|ARC|8|0|10|0|20|0|40|1|50|0|51|90|0|LINE|8|K|10|0|20|0|11|0|21|1|"),
               insert("CURVES", "SEA", "10|10|20|10|41|2|42|2")),
       "SEA", step_90, records({"7 0 0", "1 10 10", "0 12 10", "7 0 0", "1 12 10", "0 10 12"})},
      {"a quarter of an ELLIPSE of ratio 0.5 in the object coordinates of 0,0,-1: steps of 90 x 0.5 degrees",
       drawing("", "0|ELLIPSE|8|SEA|10|0|20|0|30|0|11|2|21|0|31|0|40|0.5|41|0|42|1.5707963267948966|"
                   "210|0|220|0|230|-1|"),
       "SEA", step_90, records({"7 0 0", "1 2 0", "0 1.414214 -0.707107", "0 0 -1"})},
      {"SPLINEs: a clamped cubic in three steps of 45 degrees; a closed one of degree 1 back to its first "
       "point; one of fit points alone through them in straight segments",
       drawing("", "0|SPLINE|8|SEA|70|8|71|3|72|8|73|4|40|0|40|0|40|0|40|0|40|1|40|1|40|1|40|1|"
                   "10|0|20|0|30|0|10|1|20|2|30|0|10|3|20|2|30|0|10|4|20|0|30|0|"
                   "0|SPLINE|8|SEA|70|1|71|1|40|0|40|0|40|1|40|2|40|3|40|3|"
                   "10|0|20|0|10|1|20|0|10|1|20|1|10|0|20|1|"
                   "0|SPLINE|8|SEA|71|3|74|3|11|0|21|0|11|1|21|1|11|2|21|0|"),
       "SEA", {"--arc-step", "45"},
       records({"7 0 0", "1 0 0", "0 1.259259 1.333333", "0 2.740741 1.333333", "0 4 0", "7 0 0", "1 0 0", "0 1 0",
                "0 1 1", "0 0 1", "0 0 0", "7 0 0", "1 0 0", "0 1 1", "0 2 0"})},
      {"closed polylines: the first vertex again unless the last has its x and y; a bulged closing segment",
       drawing("", lwpolyline("SEA", "70|1|10|0|20|0|10|4|20|0|10|4|20|3") +
                       lwpolyline("SEA", "70|1|10|0|20|0|10|4|20|0|10|4|20|3|10|0|20|0") +
                       lwpolyline("SEA", "70|1|10|0|20|0|10|2|20|0|42|1") +
                       "0|POLYLINE|8|SEA|66|1|70|1|0|VERTEX|8|SEA|10|0|20|0|0|VERTEX|8|SEA|10|1|20|0|"
                       "0|VERTEX|8|SEA|10|1|20|1|0|SEQEND|"
                       "0|POLYLINE|8|SEA|66|1|70|9|0|VERTEX|8|SEA|10|0|20|0|30|0|70|32|"
                       "0|VERTEX|8|SEA|10|1|20|0|30|0|70|32|0|VERTEX|8|SEA|10|0|20|0|30|5|70|32|0|SEQEND|" +
                       lwpolyline("SEA", "70|1|10|5|20|5")),
       "SEA", step_90,
       records({"7 0 0", "1 0 0", "0 4 0", "0 4 3", "0 0 0", "7 0 0", "1 0 0", "0 4 0", "0 4 3", "0 0 0", "7 0 0",
                "1 0 0", "0 2 0", "0 1 1", "0 0 0", "7 0 0", "1 0 0", "0 1 0", "0 1 1", "0 0 0", "7 0 0", "1 0 0",
                "0 1 0", "0 0 0", "7 0 0", "1 5 5"})},
  };
}

struct WorldRun {
  ProgramDir dir;
  RunResult result;
  // Read from map.rak after the run, so a file left from before the run shows up here unchanged
  // when the program writes nothing.
  std::string records;  // the point-list file written
};

/// Converts drawing for layer with the options given, the output going to map.rak.
void convert_world(WorldRun& run, const std::string& drawing, const std::string& layer,
                   std::vector<std::string> options) {
  run.dir.write("map.dxf", drawing);
  // options is taken by value, so appending the layer, output and input arguments leaves the
  // caller's vector as it was; the drawing's name always comes last.
  options.insert(options.end(), {"-l", layer, "-o", "map.rak", "map.dxf"});
  run.result = run.dir.run(Invocation{options});
  run.records = run.dir.read("map.rak");
}

TEST(WorldGeometry, ReferenceGivesTheHandWorkedRecords) {
  for (const WorldCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // Without --arc-step the reference uses steps of 4 degrees; otherwise c.step[1] is the
    // option's value. For example, "85" gives 340 degrees in 4 parts.
    const double step = c.step.empty() ? 4 : std::stod(c.step[1]);
    // The reference is run on every case with no program involved, so the hand-worked rows check
    // it before it stands in for them on larger drawings.
    const plain_world::World world = plain_world::read(c.drawing, step);
    EXPECT_FALSE(world.failed || world.cycle || world.too_big) << world.line << " " << world.expected;
    EXPECT_EQ(world.unsettled, "");
    // difference holds each value to the hand's six decimals and each record code exactly; an
    // empty text means the two agree.
    EXPECT_EQ(world_records::difference(plain_world::bytes(world.records(c.layer)), c.records), "");
  }
}

TEST(WorldGeometry, ProgramGivesTheHandWorkedRecords) {
  for (const WorldCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // The same options the reference got, passed through the built program. --geometry world is
    // spelled out here, while StoredGeometryIsTheDrawingAsStored checks that it is also the
    // default.
    std::vector<std::string> options = {"--geometry", "world"};
    options.insert(options.end(), c.step.begin(), c.step.end());
    WorldRun run;
    convert_world(run, c.drawing, c.layer, options);
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(world_records::difference(run.records, c.records), "");
  }
}

// World is the default; stored writes what the drawing stores, blocks and paper space included.
TEST(WorldGeometry, StoredGeometryIsTheDrawingAsStored) {
  const std::vector<WorldCase> all = cases();
  // Picks the first case whose description starts with 'L', the LINE, ARC and CIRCLE case.
  // Renaming or reordering the cases changes which drawing is checked here.
  const auto curves = std::find_if(all.begin(), all.end(), [](const WorldCase& c) { return c.what[0] == 'L'; });
  // The unplaced block, paper space, placed blocks and curves are exactly where stored and world
  // output differ.
  for (const std::string& drawing : {kUnplaced, kPaperSpace, all[0].drawing, curves->drawing}) {
    WorldRun stored, world, by_default;
    convert_world(stored, drawing, "SEA", {"--geometry", "stored"});
    EXPECT_EQ(stored.result.status, 0) << stored.result.errors;
    // Stored output is compared byte for byte with the plain reader, not through difference,
    // because nothing is computed.
    EXPECT_EQ(stored.records, plain_dxf::read(drawing, "SEA").records);
    convert_world(world, drawing, "SEA", {"--geometry", "world"});
    convert_world(by_default, drawing, "SEA", {});
    // With no --geometry option the bytes must equal those of --geometry world.
    EXPECT_EQ(by_default.records, world.records);
  }
}

/// The line, from 1, of the group 0 that begins the first entity of type in drawing.
std::uint64_t line_of(const std::string& drawing, const std::string& type) {
  const std::size_t at = drawing.find("\n0\n" + type + "\n");
  // at is the line feed just before the "0"; counting the line feeds up to and including it gives
  // the number of lines above, and adding 1 gives the 1-based line. The type must occur, and not
  // at the very start of the drawing.
  return static_cast<std::uint64_t>(std::count(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n')) + 1;
}

TEST(WorldGeometry, UndefinedBlockWarnsAndTheConversionGoesOn) {
  // The INSERT names a block that is never defined, and it comes after a drawable outline.
  const std::string nowhere = drawing(kDot, lwpolyline("SEA", "10|5|20|5|10|6|20|6") + "0|INSERT|8|SEA|2|NOWHERE|");
  const std::uint64_t line = line_of(nowhere, "INSERT");
  // The warning must appear both with and without -q.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"-q"}}) {
    WorldRun run;
    convert_world(run, nowhere, "SEA", options);
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_NE(run.result.errors.find("NOWHERE"), std::string::npos) << run.result.errors;
    EXPECT_NE(run.result.errors.find("line " + std::to_string(line)), std::string::npos) << run.result.errors;
    // The undefined INSERT adds nothing, while the outline before it is still written.
    EXPECT_EQ(world_records::difference(run.records, records({"7 0 0", "1 5 5", "0 6 6"})), "");
  }
  const plain_world::World world = plain_world::read(nowhere);
  ASSERT_EQ(world.undefined.size(), 1u);
  // The reference reports the same block name and the same line that the program's warning gives.
  EXPECT_EQ(world.undefined[0], std::make_pair(std::string("NOWHERE"), line));
}

TEST(WorldGeometry, BlockPlacedInItselfFailsAndLeavesTheEarlierFile) {
  const std::string earlier = records({"7 0 0", "1 1 1"});
  const struct {
    const char* what;
    std::string drawing;
    std::vector<std::string> cycle;  // the blocks a message may name
  } cycles[] = {
      {"directly", drawing(block("SELF", kOrigin, insert("SELF", "0", "10|1|20|0")), insert("SELF", "SEA", kOrigin)),
       {"SELF"}},
      {"through another block",
       drawing(block("A", kOrigin, lwpolyline("SEA", "10|0|20|0|10|1|20|1") + insert("B", "0", kOrigin)) +
                   block("B", kOrigin, insert("A", "0", kOrigin)),
               lwpolyline("SEA", "10|5|20|5|10|6|20|6") + insert("A", "SEA", kOrigin)),
       {"A", "B"}},
  };
  for (const auto& c : cycles) {
    SCOPED_TRACE(c.what);
    WorldRun run;
    // map.rak exists before the run, so status 1 must leave its bytes untouched rather than write
    // a partial file.
    run.dir.write("map.rak", earlier);
    convert_world(run, c.drawing, "SEA", {});
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.records, earlier);
    bool named = false;
    // A message naming any block of the cycle in quotes is accepted.
    for (const std::string& name : c.cycle) named |= run.result.errors.find("\"" + name + "\"") != std::string::npos;
    EXPECT_TRUE(named) << run.result.errors;
    EXPECT_TRUE(plain_world::read(c.drawing).cycle);
  }
  // A cycle that is never placed is harmless.
  const std::string unplaced = drawing(block("SELF", kOrigin, insert("SELF", "0", kOrigin)), lwpolyline("SEA", "10|1|20|1"));
  WorldRun run;
  convert_world(run, unplaced, "SEA", {});
  EXPECT_EQ(run.result.status, 0) << run.result.errors;
  EXPECT_EQ(world_records::difference(run.records, earlier), "");
}

/// The line, from 1, of the group 0 that begins the nth (from 1) entity of type in drawing.
std::uint64_t nth_line_of(const std::string& drawing, const std::string& type, int nth) {
  std::size_t at = 0;
  // Each search starts one past the previous match, so the nth call finds the nth occurrence; nth
  // counts from 1.
  for (int i = 0; i < nth; ++i) at = drawing.find("\n0\n" + type + "\n", i == 0 ? 0 : at + 1);
  return static_cast<std::uint64_t>(std::count(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n')) + 1;
}

// A curve whose values cannot describe it warns each time it would be drawn on the chosen
// layer, placed or not, even with -q, and the conversion goes on; on another layer it is silent.
TEST(WorldGeometry, CurvesTheirValuesCannotDescribeWarnEachTimeAndDrawNothing) {
  // The negative radius of the ARC warns on SEA, while the CIRCLE on OTHER stays silent. The
  // SPLINE's knots run 0, 1, 0.5, 2. BAD's ELLIPSE of ratio 2 is placed twice on SEA and once on
  // OTHER, so it warns twice, each time with the line of the ELLIPSE inside the block, not that of
  // the INSERT. The last SPLINE has fit points alone.
  const std::string bad = drawing(
      block("BAD", kOrigin, "0|ELLIPSE|8|0|10|0|20|0|11|1|21|0|40|2|"),
      "0|ARC|8|SEA|10|0|20|0|40|-1|50|0|51|90|0|CIRCLE|8|OTHER|10|0|20|0|40|-1|"
      "0|SPLINE|8|SEA|71|1|40|0|40|1|40|0.5|40|2|10|0|20|0|10|1|20|1|" +
          insert("BAD", "SEA", kOrigin) + insert("BAD", "OTHER", kOrigin) + insert("BAD", "SEA", "10|5|20|5") +
          "0|LINE|8|SEA|10|1|20|1|11|2|21|2|0|SPLINE|8|SEA|11|0|21|0|11|1|21|1|");
  // Builds the exact text of one warning, with the program's name prefix, the input's name, the
  // 1-based line of the nth entity of that type, and a line feed.
  const auto warning = [&](const std::string& type, int nth, const std::string& text) {
    return "seawrack_polydump: map.dxf: line " + std::to_string(nth_line_of(bad, type, nth)) + ": the " + type + " " +
           text + "\n";
  };
  const std::string ellipse = warning("ELLIPSE", 1, "draws nothing: an axis ratio outside (0, 1]");
  // The expected warnings follow file order: the ARC and the first SPLINE, then one ELLIPSE
  // warning for each placement on SEA, then the fit-point SPLINE.
  const std::string expected = warning("ARC", 1, "draws nothing: a radius that is negative or not finite") +
                               warning("SPLINE", 1, "draws nothing: knots that decrease") + ellipse + ellipse +
                               warning("SPLINE", 2,
                                       "has fit points and no control points: drawn through its fit points in "
                                       "straight segments");
  WorldRun run;
  convert_world(run, bad, "SEA", {"-q"});
  EXPECT_EQ(run.result.status, 0);
  // With -q no summary appears, so errors must be exactly the warnings.
  EXPECT_EQ(run.result.errors, expected);
  // Only the LINE and the fit-point SPLINE's straight segment from 0,0 to 1,1 are drawn.
  EXPECT_EQ(world_records::difference(run.records, records({"7 0 0", "1 1 1", "0 2 2", "7 0 0", "1 0 0", "0 1 1"})), "");
}

TEST(WorldGeometry, SummaryCountsThePointListsByKind) {
  const std::string mixed = drawing("", lwpolyline("SEA", "10|5|20|5|10|6|20|6") +
                                            "0|LINE|8|SEA|10|1|20|1|11|2|21|2|0|CIRCLE|8|SEA|10|0|20|0|40|1|"
                                            "0|LINE|8|SEA|10|1|20|1|11|2|21|2|");
  WorldRun run;
  convert_world(run, mixed, "SEA", {});
  // The CIRCLE at the default step of 4 degrees has 90 parts and 91 points, and with 2 points for
  // each of the other three lists that makes 97.
  EXPECT_EQ(run.result.errors,
            "map.dxf -> map.rak: 4 polylines (1 polyline, 2 lines, 1 circle), 97 vertices on "
            "layer \"SEA\"\n");
  WorldRun alone;
  convert_world(alone, mixed, "SEA", {"--entities", "polyline"});
  // With one list of each count, the summary uses the singular words and drops the list by kind.
  EXPECT_EQ(alone.result.errors, "map.dxf -> map.rak: 1 polyline, 2 vertices on layer \"SEA\"\n");
}

TEST(WorldGeometry, EntitiesChoosesTheKindsDrawn) {
  const std::string kinds = drawing("", lwpolyline("SEA", "10|5|20|5|10|6|20|6") +
                                            "0|POINT|8|SEA|10|7|20|8|0|LINE|8|SEA|10|1|20|1|11|2|21|2|");
  const struct {
    std::vector<std::string> options;
    int status;
    std::string records;
  } cases[] = {
      {{}, 0, records({"7 0 0", "1 5 5", "0 6 6", "7 0 0", "1 1 1", "0 2 2"})},
      {{"--entities", "line"}, 0, records({"7 0 0", "1 1 1", "0 2 2"})},
      {{"--entities", "point,polyline"}, 0, records({"7 0 0", "1 5 5", "0 6 6", "7 0 0", "1 7 8"})},
      {{"--entities", "all"}, 0, records({"7 0 0", "1 5 5", "0 6 6", "7 0 0", "1 7 8", "7 0 0", "1 1 1", "0 2 2"})},
      {{"--geometry", "stored", "--entities", "polyline"}, 0, records({"7 0 0", "1 5 5", "0 6 6"})},
      {{"--entities", "line,bogus"}, 2, ""},
      {{"--entities", ""}, 2, ""},
      {{"--geometry", "stored", "--entities", "line"}, 2, ""},
      {{"-r", "words", "--entities", "line"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    WorldRun run;
    std::vector<std::string> options = c.options;
    // -q keeps the summary out of errors, so only real messages show in a failure trace.
    options.push_back("-q");
    convert_world(run, kinds, "SEA", options);
    EXPECT_EQ(run.result.status, c.status) << run.result.errors;
    EXPECT_EQ(world_records::difference(run.records, c.records), "");
  }
}

// Hatch outlines on request: a polyline path with a bulge, closed; an edge path of lines, a
// counterclockwise arc and a clockwise one (stored as its mirror image), joined where edges
// meet; an elliptic arc whose angles become parameters. Seed points draw nothing; a malformed
// edge drops its hatch with a warning.
TEST(WorldGeometry, HatchOutlinesOnRequest) {
  // Worked through: the bulged path from 10,0 passes 11,-1 to 12,0, then goes to 12,2 and closes
  // at 10,0. The edge path runs from 0,0 to 2,0, round the centre 2,1 through 3,1 to 2,2, back to
  // 0,2, then through 1,1 to 0,0. The elliptic edge round 20,0 runs from 22,0 through
  // 21.414214,0.707107 to 20,1, and a line returns it to 22,0. Seed point 99,99 adds nothing.
  const std::string hatches = drawing(
      "", "0|HATCH|8|SEA|10|0|20|0|30|0|210|0|220|0|230|1|2|SOLID|70|1|71|0|91|3|"
          "92|2|72|1|73|1|93|3|10|10|20|0|42|1|10|12|20|0|10|12|20|2|97|0|"
          "92|1|93|4|72|1|10|0|20|0|11|2|21|0|72|2|10|2|20|1|40|1|50|270|51|90|73|1|"
          "72|1|10|2|20|2|11|0|21|2|72|2|10|0|20|1|40|1|50|-90|51|90|73|0|97|0|"
          "92|1|93|2|72|3|10|20|20|0|11|2|21|0|40|0.5|50|0|51|90|73|1|72|1|10|20|20|1|11|22|21|0|97|0|"
          "75|0|76|1|98|1|10|99|20|99|"
          "0|HATCH|8|SEA|10|0|20|0|30|0|91|1|92|1|93|1|72|2|10|0|20|0|40|-1|50|0|51|90|73|1|97|0|75|0|76|1|98|0|");
  WorldRun run;
  convert_world(run, hatches, "SEA", {"--entities", "hatch", "--arc-step", "90", "-q"});
  EXPECT_EQ(run.result.status, 0) << run.result.errors;
  // Only the second HATCH warns, at its own line, and its outline is left out of the records.
  EXPECT_EQ(run.result.errors, "seawrack_polydump: map.dxf: line " + std::to_string(nth_line_of(hatches, "HATCH", 2)) +
                                   ": the HATCH draws nothing: an arc edge of a radius negative or not finite\n");
  const std::string expected = records({"7 0 0", "1 10 0", "0 11 -1", "0 12 0", "0 12 2", "0 10 0", "7 0 0", "1 0 0",
                                        "0 2 0", "0 3 1", "0 2 2", "0 0 2", "0 1 1", "0 0 0", "7 0 0", "1 22 0",
                                        "0 21.414214 0.707107", "0 20 1", "0 22 0"});
  EXPECT_EQ(world_records::difference(run.records, expected), "");
  // The reference draws hatches alone, with the same 90-degree step, and must give the same rows.
  const plain_world::World world = plain_world::read(hatches, 90, 50'000'000, plain_world::detail::kHatch);
  EXPECT_EQ(world_records::difference(plain_world::bytes(world.records("SEA")), expected), "");
  WorldRun by_default;
  convert_world(by_default, hatches, "SEA", {"-q"});
  // Hatches are not among the default kinds, so the same drawing gives no records without
  // --entities.
  EXPECT_EQ(by_default.records, "");
}

// The shore example's point list, kept byte for byte: the program works out its own sines and
// cosines and fuses no multiplication into an addition, so the curves' points come out the same
// on every system (the end-to-end tests run under Wine too).
TEST(WorldGeometry, ShoreExampleGivesTheSameBytesEverywhere) {
  WorldRun run;
  convert_world(run, read_file(std::filesystem::path(POLYDUMP_EXAMPLES) / "shore.dxf"), "HA_6292", {"-q"});
  EXPECT_EQ(run.result.status, 0) << run.result.errors;
  // The comparison is byte for byte with the stored expected file, not through difference, so any
  // change in a sine, cosine or rounding shows up here.
  EXPECT_EQ(run.records, read_file(std::filesystem::path(POLYDUMP_TESTDATA) / ".." / "expected" / "shore.rak"));
}

}  // namespace
