// The world geometry's own rules of reading, in process: where the rules of model space leave
// a choice to the program (an LWPOLYLINE too long to hold, INSERTs read before their blocks,
// the limits on copies and nesting, the first definition of a name) and what its notes count.
// What a drawing shows is tested in world_geometry_test.cpp, values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "readers/entities/world_geometry.h"
#include "records/polyline_output.h"
#include "scratch_files.h"

namespace {

struct Polyline {
  std::string layer;
  std::vector<std::pair<double, double>> points;
};

// Every polyline the reading hands on, of every layer, or of the one layer it wants.
class CollectedPolylines : public polydump::PolylineOutput {
 public:
  explicit CollectedPolylines(std::string wanted = {}) : wanted_(std::move(wanted)) {}
  void corner(bool, double, double) override {}
  bool wants(std::string_view layer) const override { return wanted_.empty() || layer == wanted_; }
  bool begin_polyline(std::string_view layer, polydump::PathKind) override {
    if (!wants(layer)) return false;
    polylines.push_back({std::string(layer), {}});
    return true;
  }
  void vertex(double x, double y) override { polylines.back().points.emplace_back(x, y); }

  std::vector<Polyline> polylines;

 private:
  std::string wanted_;
};

using Groups = std::vector<std::pair<int, std::string>>;

std::string drawing(const Groups& groups) {
  std::string text;
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
  return text + "0\nEOF\n";
}

Groups section(const std::string& name, const Groups& entities) {
  Groups groups = {{0, "SECTION"}, {2, name}};
  groups.insert(groups.end(), entities.begin(), entities.end());
  groups.push_back({0, "ENDSEC"});
  return groups;
}

Groups joined(const std::vector<Groups>& parts) {
  Groups groups;
  for (const Groups& part : parts) groups.insert(groups.end(), part.begin(), part.end());
  return groups;
}

// An LWPOLYLINE on layer with its points x,0 for each x in 1..count, and the groups given.
Groups lwpolyline(const std::string& layer, int count, const Groups& before = {}, const Groups& after = {}) {
  Groups groups = {{0, "LWPOLYLINE"}, {8, layer}};
  groups.insert(groups.end(), before.begin(), before.end());
  for (int x = 1; x <= count; ++x) {
    groups.push_back({10, std::to_string(x)});
    groups.push_back({20, "0"});
  }
  groups.insert(groups.end(), after.begin(), after.end());
  return groups;
}

Groups block(const std::string& name, const Groups& entities) {
  Groups groups = {{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}};
  groups.insert(groups.end(), entities.begin(), entities.end());
  groups.push_back({0, "ENDBLK"});
  return groups;
}

Groups insert(const std::string& name, const Groups& more = {}) {
  Groups groups = {{0, "INSERT"}, {8, "SEA"}, {2, name}, {10, "0"}, {20, "0"}};
  groups.insert(groups.end(), more.begin(), more.end());
  return groups;
}

// A world reading of a drawing: what it handed on, how it ended and what its notes say.
struct Reading {
  std::vector<Polyline> polylines;
  polydump::EntityReadFailure failure;
  polydump::EntityReadNotes notes;
  std::vector<std::pair<std::string, std::uint64_t>> undefined;  // the blocks told, and the lines
  std::string curves;  // the curves told: "ARC at 5: problem", a line each
};

Reading read_world(const Groups& groups, const std::string& wanted = {},
                   polydump::EntityReadOptions options = {polydump::Geometry::world}) {
  ScratchFiles files("world-reading");
  files.write_drawing(drawing(groups));
  Reading reading;
  reading.notes.undefined_block = [&reading](std::string_view block, std::uint64_t line) {
    reading.undefined.emplace_back(std::string(block), line);
  };
  reading.notes.curve_problem = [&reading](std::string_view entity, std::uint64_t line, std::string_view problem,
                                           bool drawn) {
    reading.curves += std::string(entity) + " at " + std::to_string(line) + (drawn ? " drawn: " : ": ") +
                      std::string(problem) + "\n";
  };
  polydump::GroupInput input;
  EXPECT_TRUE(input.open(files.drawing().c_str()));
  CollectedPolylines output(wanted);
  options.notes = &reading.notes;
  reading.failure = polydump::read_entities(input, output, options);
  input.close();
  reading.polylines = std::move(output.polylines);
  return reading;
}

// The line of the group 0 of the index-th entity of type in groups, from 1.
std::uint64_t line_of(const Groups& groups, std::string_view type, int index = 0) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first == 0 && groups[i].second == type && index-- == 0) return 2 * i + 1;
  }
  return 0;
}

// The line of the group 0 of the last entity of type in groups, from 1.
std::uint64_t last_line_of(const Groups& groups, std::string_view type) {
  std::uint64_t line = 0;
  for (int index = 0; line_of(groups, type, index) != 0; ++index) line = line_of(groups, type, index);
  return line;
}

constexpr int kLong = static_cast<int>(polydump::WorldGeometry::kMaxHeldPoints) + 10;
const Groups kMirrored = {{210, "0"}, {220, "0"}, {230, "-1"}};

TEST(WorldReading, LongLwpolylineIsDrawnAsItComesInThePlaneKnownThen) {
  const struct {
    const char* what;
    Groups entity;
    double first_x;  // where its first point lands; 0 for a reading that fails
  } cases[] = {
      {"short, extrusion after the points", lwpolyline("SEA", 10, {}, kMirrored), -1.0},
      {"long, no extrusion", lwpolyline("SEA", kLong), 1.0},
      {"long, extrusion before the points", lwpolyline("SEA", kLong, kMirrored), -1.0},
      {"long, the usual extrusion after them", lwpolyline("SEA", kLong, {}, {{230, "1"}}), 1.0},
      {"long, another extrusion after them", lwpolyline("SEA", kLong, {}, kMirrored), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Groups groups = section("ENTITIES", c.entity);
    const Reading reading = read_world(groups);
    if (c.first_x == 0.0) {
      EXPECT_TRUE(reading.failure.failed);
      EXPECT_EQ(reading.failure.line, line_of(groups, "LWPOLYLINE"));
      EXPECT_EQ(reading.failure.expected,
                "the extrusion (groups 210, 220, 230) before the points of an LWPOLYLINE of more than " +
                    std::to_string(polydump::WorldGeometry::kMaxHeldPoints) + " points");
      continue;
    }
    EXPECT_FALSE(reading.failure.failed) << reading.failure.expected;
    ASSERT_EQ(reading.polylines.size(), 1u);
    const auto& points = reading.polylines[0].points;
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().first, c.first_x);
    EXPECT_EQ(points.back().first, c.first_x * static_cast<double>(points.size()));
  }
}

TEST(WorldReading, SpaceAfterTheFirstPointOfAnLwpolylineFails) {
  const Groups groups = section("ENTITIES", lwpolyline("SEA", 2, {}, {{67, "1"}}));
  const Reading reading = read_world(groups);
  EXPECT_TRUE(reading.failure.failed);
  EXPECT_EQ(reading.failure.line, line_of(groups, "LWPOLYLINE") + 2 * 6);
  EXPECT_EQ(reading.failure.expected, "the space (group 67) before the points of the LWPOLYLINE");
  // In a block the group does not count, wherever it stands.
  const Reading in_block = read_world(joined({section("BLOCKS", {block("B", lwpolyline("0", 2, {}, {{67, "1"}}))}),
                                              section("ENTITIES", insert("B"))}));
  EXPECT_FALSE(in_block.failure.failed);
  EXPECT_EQ(in_block.polylines.size(), 1u);
}

TEST(WorldReading, InsertsReadBeforeTheBlocksArePlacedAtTheEnd) {
  const Groups groups = joined({section("ENTITIES", joined({insert("B"), lwpolyline("SEA", 1)})),
                                section("BLOCKS", block("B", lwpolyline("0", 2)))});
  const Reading reading = read_world(groups);
  EXPECT_FALSE(reading.failure.failed) << reading.failure.expected;
  ASSERT_EQ(reading.polylines.size(), 2u);
  EXPECT_EQ(reading.polylines[0].points.size(), 1u);  // the LWPOLYLINE of model space first
  EXPECT_EQ(reading.polylines[1].points.size(), 2u);  // then the block, on the INSERT's layer
  EXPECT_EQ(reading.polylines[1].layer, "SEA");
  EXPECT_TRUE(reading.undefined.empty());
  // A block that no BLOCKS section defines is told at the end, with its INSERT's line.
  const Groups undefined = section("ENTITIES", joined({insert("NONE"), lwpolyline("SEA", 1)}));
  const Reading told = read_world(undefined);
  EXPECT_FALSE(told.failure.failed);
  ASSERT_EQ(told.undefined.size(), 1u);
  EXPECT_EQ(told.undefined[0], std::make_pair(std::string("NONE"), line_of(undefined, "INSERT")));
}

TEST(WorldReading, PlacementsThatCannotEndFailAtTheInsertOfModelSpace) {
  // Blocks C0 to C200, each placing the next.
  const auto name = [](int i) { return std::string("C").append(std::to_string(i)); };
  Groups chain;
  for (int i = 0; i <= polydump::BlockPlacing::kMaxDepth; ++i) {
    const Groups inner = i < polydump::BlockPlacing::kMaxDepth ? insert(name(i + 1)) : Groups{};
    const Groups defined = block(name(i), inner);
    chain.insert(chain.end(), defined.begin(), defined.end());
  }
  const struct {
    const char* what;
    Groups blocks;
    std::string expected;
  } cases[] = {
      {"a cycle", joined({block("C0", insert("C1")), block("C1", insert("C0"))}),
       "blocks that do not place themselves, and block \"C0\" places itself"},
      {"a grid of too many cells",
       joined({block("C0", insert("C1", {{70, "1025"}, {71, "1024"}, {44, "1"}, {45, "1"}})),
               block("C1", lwpolyline("SEA", 1))}),
       "at most 1048576 block copies from one INSERT, its grid and nested blocks counted, and block \"C1\" makes more"},
      {"blocks nested too deep", chain,
       "blocks nested at most 200 deep, and block \"" + name(polydump::BlockPlacing::kMaxDepth) + "\" is deeper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Groups groups =
        joined({section("BLOCKS", c.blocks), section("ENTITIES", joined({lwpolyline("SEA", 1), insert("C0")}))});
    const Reading reading = read_world(groups);
    EXPECT_TRUE(reading.failure.failed);
    EXPECT_EQ(reading.failure.line, last_line_of(groups, "INSERT"));
    EXPECT_EQ(reading.failure.expected, c.expected);
  }
}

TEST(WorldReading, NotesCountPlacedAndStoredPolylinesAndTellAnUndefinedBlockOnce) {
  // Block B holds an outline on SEA, one on 0 and an INSERT of a block nobody defines; it is
  // placed twice, one INSERT a grid of 3 cells. Paper space and an unplaced block hold more.
  const Groups groups = joined({
      section("BLOCKS", joined({block("B", joined({lwpolyline("SEA", 1), lwpolyline("0", 1), insert("NONE")})),
                                block("UNPLACED", lwpolyline("SEA", 1)), block("B", lwpolyline("SEA", 5))})),
      section("ENTITIES", joined({insert("B"), insert("B", {{70, "3"}, {44, "10"}}), lwpolyline("SEA", 1, {{67, "1"}}),
                                  lwpolyline("SEA", 1)})),
  });
  const Reading reading = read_world(groups, "SEA");
  EXPECT_FALSE(reading.failure.failed) << reading.failure.expected;
  // 4 copies of B, two polylines each (the second definition of B counts for nothing), then
  // the polyline of model space.
  ASSERT_EQ(reading.polylines.size(), 9u);
  for (const Polyline& polyline : reading.polylines) EXPECT_EQ(polyline.points.size(), 1u);
  EXPECT_EQ(reading.polylines[4].points[0].first, 11.0);  // the grid's second cell, 10 along
  EXPECT_EQ(reading.notes.placed_polylines, 8u);
  // Stored on SEA: one in each block, two in model space.
  EXPECT_EQ(reading.notes.stored_polylines, 5u);
  ASSERT_EQ(reading.undefined.size(), 1u);
  EXPECT_EQ(reading.undefined[0].first, "NONE");
  EXPECT_EQ(reading.undefined[0].second, line_of(groups, "INSERT"));
}

// Each value that cannot describe a curve, and those that draw nothing without a warning: the
// entity draws nothing, and is told once with its line when its layer is wanted.
TEST(WorldReading, ValuesThatCannotDescribeACurve) {
  const Groups knots = {{40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}};
  const Groups two_points = {{10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}};
  const struct {
    Groups entity;
    std::string problem;  // empty: nothing told
  } cases[] = {
      {{{0, "ARC"}, {40, "-1"}, {50, "0"}, {51, "90"}}, "a radius that is negative or not finite"},
      {{{0, "CIRCLE"}, {40, "-0.5"}}, "a radius that is negative or not finite"},
      {{{0, "CIRCLE"}, {40, "0"}}, ""},
      {{{0, "ARC"}, {40, "1"}, {50, "30"}, {51, "30"}}, ""},
      {{{0, "ELLIPSE"}, {11, "1"}, {40, "0"}}, "an axis ratio outside (0, 1]"},
      {{{0, "ELLIPSE"}, {11, "1"}, {40, "1.5"}}, "an axis ratio outside (0, 1]"},
      {{{0, "ELLIPSE"}, {11, "1"}, {40, "-1"}}, "an axis ratio outside (0, 1]"},
      {{{0, "ELLIPSE"}, {11, "1"}, {40, "0.5"}, {41, "1"}, {42, "1"}}, ""},
      {joined({{{0, "SPLINE"}, {71, "1"}, {40, "0"}, {40, "0"}, {40, "1"}}, two_points}),
       "not as many knots as its control points + degree + 1"},
      {joined({{{0, "SPLINE"}, {71, "1"}, {40, "0"}, {40, "2"}, {40, "1"}, {40, "3"}}, two_points}),
       "knots that decrease"},
      {joined({{{0, "SPLINE"}, {71, "1"}}, knots, {{41, "1"}, {41, "0"}}, two_points}), "a weight of 0 or less"},
      {joined({{{0, "SPLINE"}, {71, "1"}}, knots, {{41, "-1"}}, two_points}), "a weight of 0 or less"},
      {joined({{{0, "SPLINE"}, {71, "0"}, {40, "0"}, {40, "1"}}, two_points}), "a degree below 1"},
      {joined({{{0, "SPLINE"}, {71, "3"}}, knots, {{40, "1"}, {40, "1"}}, two_points}),
       "fewer control points than its degree + 1"},
      {joined({{{0, "SPLINE"}, {71, "1"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}}, two_points}),
       "an empty domain"},
      {joined({{{0, "SPLINE"}, {71, "1"}}, knots, two_points}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entity[0].second + (c.problem.empty() ? "" : ": " + c.problem));
    Groups on_sea = c.entity;
    on_sea.insert(on_sea.begin() + 1, {8, "SEA"});
    Groups elsewhere = c.entity;
    elsewhere.insert(elsewhere.begin() + 1, {8, "LAND"});
    const Groups groups = section("ENTITIES", joined({on_sea, elsewhere}));
    const Reading reading = read_world(groups, "SEA");
    EXPECT_FALSE(reading.failure.failed);
    const bool drawn = c.entity[0].second == "SPLINE" && c.problem.empty();
    EXPECT_EQ(reading.polylines.size(), drawn ? 1u : 0u);
    const std::string told = c.entity[0].second + " at " + std::to_string(line_of(groups, c.entity[0].second)) +
                             ": " + c.problem + "\n";
    EXPECT_EQ(reading.curves, c.problem.empty() ? "" : told);
  }
}

// A spline or a hatch is held while it is drawn, up to a most of values: one that holds as
// many is drawn, one that holds more draws nothing and is told.
TEST(WorldReading, CurvesHoldAtMostTheirMostValues) {
  polydump::EntityReadOptions options{polydump::Geometry::world};
  options.kinds = polydump::kAllKinds;
  options.most_curve_values = 4;
  // A spline of degree 1 through count control points (or fit points), its knots clamped; a
  // hatch of one polyline path of count vertices, the path one value held besides.
  const auto spline = [](int count, bool fit) {
    Groups groups = {{0, "SPLINE"}, {8, "SEA"}, {71, "1"}};
    for (int k = 0; !fit && k < count + 2; ++k) groups.push_back({40, std::to_string(std::clamp(k - 1, 0, count - 1))});
    for (int p = 0; p < count; ++p) {
      groups.push_back({fit ? 11 : 10, std::to_string(p)});
      groups.push_back({fit ? 21 : 20, std::to_string(p * p)});
    }
    return groups;
  };
  const auto hatch = [](int count) {
    Groups groups = {{0, "HATCH"}, {8, "SEA"}, {91, "1"}, {92, "2"}, {93, std::to_string(count)}};
    for (int v = 0; v < count; ++v) {
      groups.push_back({10, std::to_string(v)});
      groups.push_back({20, std::to_string(v % 2)});
    }
    return groups;
  };
  const std::string kSplineTold = "more control points, fit points or knots than a spline may have (1048576)";
  const std::string kHatchTold = "more boundary vertices, edges and spline values than a hatch may have (1048576)";
  const std::string kFitNote = "fit points and no control points: drawn through its fit points in straight segments";
  const struct {
    Groups entity;
    std::size_t points;  // 0: drawn nothing
    std::string told;
  } cases[] = {
      {spline(4, false), 4, ""},
      {spline(5, false), 0, kSplineTold},
      {spline(4, true), 4, " drawn: " + kFitNote},
      {spline(5, true), 0, kSplineTold},
      {hatch(3), 4, ""},
      {hatch(4), 0, kHatchTold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entity[0].second + " of " + std::to_string(c.entity.size()) + " groups");
    const Groups groups = section("ENTITIES", c.entity);
    const Reading reading = read_world(groups, "SEA", options);
    EXPECT_FALSE(reading.failure.failed);
    ASSERT_EQ(reading.polylines.size(), c.points == 0 ? 0u : 1u);
    if (c.points != 0) {
      EXPECT_EQ(reading.polylines[0].points.size(), c.points);
    }
    const std::string at = c.entity[0].second + " at " + std::to_string(line_of(groups, c.entity[0].second));
    const bool note = c.told.starts_with(" drawn");
    EXPECT_EQ(reading.curves, c.told.empty() ? "" : at + (note ? c.told : ": " + c.told) + "\n");
  }
}

}  // namespace
