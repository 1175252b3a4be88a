// The arithmetic of the world geometry, piece by piece: the angle functions against the C
// library's, an arc's parts and points, the arbitrary axis rule of object coordinates, and
// the placement of a block's cell. The drawings that put them together are tested whole in
// world_geometry_test.cpp against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "numbers/angle_functions.h"
#include "geometry/arc_points.h"
#include "geometry/part_count.h"
#include "readers/entities/insert_entity.h"
#include "geometry/object_coordinates.h"
#include "geometry/placement.h"

namespace {

using polydump::Arc;
using polydump::Placement;
using polydump::Point2;
using polydump::Vector3;

// The distance in units of the last place of expected; 0 when both are the same double.
double ulps(double actual, double expected) {
  if (actual == expected) return 0.0;
  return std::abs(actual - expected) / (std::nextafter(std::abs(expected), INFINITY) - std::abs(expected));
}

TEST(AngleFunctions, AgreeWithTheLibraryWithinAFewUnitsOfTheLastPlace) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 200000; ++i) {
    double x = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(random), int(random() % 80) - 40);
    if (random() % 2 == 0) x = -x;
    ASSERT_LE(ulps(polydump::arc_tangent(x), std::atan(x)), 4.0) << std::hexfloat << x;
    // Sines and cosines near zero are held to the last place of 1, as their turn is.
    const double angle = std::uniform_real_distribution<double>(-4 * std::numbers::pi, 4 * std::numbers::pi)(random);
    const polydump::SineCosine both = polydump::sine_cosine(angle);
    ASSERT_LE(std::abs(both.sine - std::sin(angle)), 0x1p-51) << std::hexfloat << angle;
    ASSERT_LE(std::abs(both.cosine - std::cos(angle)), 0x1p-51) << std::hexfloat << angle;
  }
}

TEST(AngleFunctions, EdgesAndValuesThatAreNoAngle) {
  EXPECT_EQ(polydump::arc_tangent(0.0), 0.0);
  EXPECT_EQ(polydump::arc_tangent(INFINITY), std::numbers::pi / 2);
  EXPECT_EQ(polydump::arc_tangent(-INFINITY), -std::numbers::pi / 2);
  EXPECT_EQ(4 * polydump::arc_tangent(1.0), std::numbers::pi);
  EXPECT_TRUE(std::isnan(polydump::arc_tangent(NAN)));
  EXPECT_EQ(polydump::sine_cosine(0.0).cosine, 1.0);
  EXPECT_EQ(polydump::sine_cosine(0.0).sine, 0.0);
  const double inf = std::numeric_limits<double>::infinity();
  for (const double angle : {inf, -inf, std::nan(""), 1e300}) {
    const polydump::SineCosine both = polydump::sine_cosine(angle);
    EXPECT_TRUE(std::isnan(both.sine) && std::isnan(both.cosine)) << angle;
  }
}

// The points inside an arc.
std::vector<Point2> inner_points(Point2 start, Point2 end, double bulge, double step) {
  Arc arc(start, end, bulge, step);
  std::vector<Point2> points;
  for (int part = 1; part < arc.parts(); ++part) points.push_back(arc.next());
  return points;
}

TEST(ArcPoints, PartsOfAtMostTheStep) {
  const double quarter = std::tan(std::numbers::pi / 8);  // the bulge of a quarter circle
  const struct {
    double bulge, step;
    int parts;
  } cases[] = {
      {1.0, 4.0, 45},                        // a half circle in steps of 4 degrees
      {-1.0, 4.0, 45},                       // clockwise alike
      {quarter, 4.0, 23},                    // 90 / 4 = 22.5: rounded up
      {quarter, 45.0, 2},                    // exactly two steps: not three for a rounding
      {quarter, 30.0, 3},                    // exactly three
      {quarter, 360.0, 1},                   // the step covers the arc: its chord
      {std::tan(std::numbers::pi / 720), 4.0, 1},         // an arc of a degree
      {1e300, 4.0, 90},                      // nearly a full circle
      {0.0, 4.0, 1},                         // no bulge
      {1.0, 1e-12, polydump::kMaxParts},          // a tiny step asks for more parts than are made
      {NAN, 4.0, 1},                         // a bulge that is no number: a straight segment
      {1.0, NAN, 1},                         // so is a step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bulge " << c.bulge << ", step " << c.step);
    EXPECT_EQ(Arc({0.0, 0.0}, {10.0, 0.0}, c.bulge, c.step).parts(), c.parts);
  }
  // A chord of no length has no arc, whatever its bulge.
  EXPECT_EQ(Arc({3.0, 4.0}, {3.0, 4.0}, 1.0, 4.0).parts(), 1);
}

TEST(ArcPoints, HalfCirclesTurnTheWayTheirBulgeSays) {
  // From 0,0 to 10,0: counterclockwise (bulge 1) passes below the chord, clockwise above.
  const std::vector<Point2> below = inner_points({0.0, 0.0}, {10.0, 0.0}, 1.0, 90.0);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_NEAR(below[0].x, 5.0, 1e-12);
  EXPECT_NEAR(below[0].y, -5.0, 1e-12);
  const std::vector<Point2> above = inner_points({0.0, 0.0}, {10.0, 0.0}, -1.0, 90.0);
  ASSERT_EQ(above.size(), 1u);
  EXPECT_NEAR(above[0].x, 5.0, 1e-12);
  EXPECT_NEAR(above[0].y, 5.0, 1e-12);
}

TEST(ArcPoints, EveryPointLiesOnTheCircleInEqualSteps) {
  // A quarter circle about 0,0 of radius 20 at survey coordinates, and a long arc of many
  // parts, which the point-by-point turn must not let drift.
  const Point2 offset{402150.0, 6203410.0};
  for (const int parts : {9, 1000}) {
    SCOPED_TRACE(parts);
    const Point2 start{offset.x + 20.0, offset.y}, end{offset.x, offset.y + 20.0};
    const std::vector<Point2> points = inner_points(start, end, std::tan(std::numbers::pi / 8), 90.0 / parts);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(parts - 1));
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double angle = (std::numbers::pi / 2) * static_cast<double>(i + 1) / parts;
      EXPECT_NEAR(points[i].x, offset.x + 20.0 * std::cos(angle), 1e-8);
      EXPECT_NEAR(points[i].y, offset.y + 20.0 * std::sin(angle), 1e-8);
    }
  }
}

TEST(ObjectCoordinates, ArbitraryAxisRule) {
  const Placement usual = polydump::object_to_world({0.0, 0.0, 1.0});
  EXPECT_TRUE(usual.keeps_xy());
  // An extrusion of any length, or of none, counts by its direction only.
  EXPECT_TRUE(polydump::object_to_world({0.0, 0.0, 7.5}).keeps_xy());
  EXPECT_TRUE(polydump::object_to_world({0.0, 0.0, 0.0}).keeps_xy());
  EXPECT_TRUE(polydump::object_to_world({NAN, 0.0, 1.0}).keeps_xy());

  // 0,0,-1: the world's y axis crossed with -z is -x, so x is mirrored.
  const Vector3 mirrored = polydump::object_to_world({0.0, 0.0, -1.0}).apply({2.0, 3.0, 4.0});
  EXPECT_EQ(mirrored.x, -2.0);
  EXPECT_EQ(mirrored.y, 3.0);
  EXPECT_EQ(mirrored.z, -4.0);

  // Within 1/64 of the z axis the x axis comes from the world's y axis, beyond from its z.
  const struct {
    Vector3 extrusion, x_axis;
  } cases[] = {
      {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}},   // z cross x = y
      {{0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}},  // z cross y = -x
      {{0.01, 0.0, 1.0}, {1.0, 0.0, -0.01}},
      {{0.02, 0.0, 1.0}, {0.0, 1.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extrusion.x << "," << c.extrusion.y << "," << c.extrusion.z);
    const Placement map = polydump::object_to_world(c.extrusion);
    const Vector3 x = map.apply({1.0, 0.0, 0.0}), y = map.apply({0.0, 1.0, 0.0}), z = map.apply({0.0, 0.0, 1.0});
    const double length = std::hypot(c.x_axis.x, c.x_axis.y, c.x_axis.z);
    EXPECT_NEAR(x.x, c.x_axis.x / length, 1e-15);
    EXPECT_NEAR(x.y, c.x_axis.y / length, 1e-15);
    EXPECT_NEAR(x.z, c.x_axis.z / length, 1e-15);
    // y = z cross x, all three of length 1 and at right angles.
    EXPECT_NEAR(y.x, z.y * x.z - z.z * x.y, 1e-15);
    EXPECT_NEAR(y.y, z.z * x.x - z.x * x.z, 1e-15);
    EXPECT_NEAR(y.z, z.x * x.y - z.y * x.x, 1e-15);
    EXPECT_NEAR(std::hypot(z.x, z.y, z.z), 1.0, 1e-15);
    EXPECT_NEAR(x.x * z.x + x.y * z.y + x.z * z.z, 0.0, 1e-15);
  }
}

TEST(Placement, TurnsOfQuarterTurnsAreExact) {
  const struct {
    double degrees;
    Vector3 expected;
  } cases[] = {
      {0.0, {3.0, 4.0, 5.0}},    {90.0, {-4.0, 3.0, 5.0}},  {180.0, {-3.0, -4.0, 5.0}},
      {270.0, {4.0, -3.0, 5.0}}, {-90.0, {4.0, -3.0, 5.0}}, {450.0, {-4.0, 3.0, 5.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const Vector3 turned = Placement::rotation_about_z(c.degrees).apply({3.0, 4.0, 5.0});
    EXPECT_EQ(turned.x, c.expected.x);
    EXPECT_EQ(turned.y, c.expected.y);
    EXPECT_EQ(turned.z, c.expected.z);
  }
  const Vector3 thirty = Placement::rotation_about_z(30.0).apply({2.0, 0.0, 0.0});
  EXPECT_NEAR(thirty.x, std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(thirty.y, 1.0, 1e-15);
}

TEST(Placement, AfterAppliesTheInnerMapFirst) {
  const Placement moved = Placement::translation({10.0, 0.0, 0.0});
  const Placement doubled = Placement::scaling({2.0, 2.0, 2.0});
  const Vector3 moved_then_doubled = doubled.after(moved).apply({1.0, 1.0, 1.0});
  EXPECT_EQ(moved_then_doubled.x, 22.0);
  const Vector3 doubled_then_moved = moved.after(doubled).apply({1.0, 1.0, 1.0});
  EXPECT_EQ(doubled_then_moved.x, 12.0);
  EXPECT_TRUE(moved.same_xy(Placement::translation({10.0, 0.0, -3.0})));
  EXPECT_FALSE(moved.keeps_xy());
  EXPECT_TRUE(Placement::translation({0.0, 0.0, 9.0}).keeps_xy());
}

TEST(CellPlacement, BasePointScaleCellTurnAndInsertionPointInThatOrder) {
  polydump::InsertEntity insert;
  insert.point = {100.0, 200.0, 0.0};
  insert.scale = {2.0, -1.0, 1.0};
  insert.rotation_degrees = 90.0;
  insert.columns = 3;
  insert.rows = 2;
  insert.column_spacing = 10.0;
  insert.row_spacing = 5.0;
  const Vector3 base{1.0, 1.0, 0.0};
  // The block's point 3,2 is 2,1 from the base, scaled 4,-1; column 2 and row 1 move it by
  // 20,5 (not scaled) to 24,4; a quarter turn makes that -4,24; then 100,200 is added.
  const Vector3 placed = polydump::cell_placement(insert, base, 2, 1).apply({3.0, 2.0, 0.0});
  EXPECT_EQ(placed.x, 96.0);
  EXPECT_EQ(placed.y, 224.0);
  // In object coordinates 0,0,-1 the whole placement is mirrored in x.
  insert.extrusion = {0.0, 0.0, -1.0};
  EXPECT_EQ(polydump::cell_placement(insert, base, 2, 1).apply({3.0, 2.0, 0.0}).x, -96.0);
}

TEST(CellPlacement, CountsBelowOneAndCoincidingCells) {
  const struct {
    int count;
    double spacing;
    int placed;
  } cases[] = {{3, 10.0, 3}, {3, 0.0, 1}, {0, 10.0, 1}, {-4, 10.0, 1}, {1, 0.0, 1}, {2, -1.5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " at " << c.spacing);
    polydump::InsertEntity insert;
    insert.columns = insert.rows = c.count;
    insert.column_spacing = insert.row_spacing = c.spacing;
    EXPECT_EQ(polydump::placed_columns(insert), c.placed);
    EXPECT_EQ(polydump::placed_rows(insert), c.placed);
  }
}

}  // namespace
