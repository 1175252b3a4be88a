// The curves of the world geometry, in their own coordinates: the part count, the spans of
// arcs, circles and ellipses, NURBS curves by de Boor's rule, and the values that cannot
// describe a curve. The cases are worked out by hand; a few points are held to golden
// hexadecimal values, which must come out the same on every system and compiler.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/conic_points.h"
#include "geometry/nurbs_curve.h"
#include "geometry/part_count.h"
#include "numbers/angle_functions.h"

namespace {

using polydump::NurbsCurve;
using polydump::Vector3;

struct CollectedPoints : polydump::PointSink {
  void point(const Vector3& point) override { points.push_back(point); }
  std::vector<Vector3> points;
};

bool same_bytes(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void expect_near(Vector3 actual, Vector3 expected, double within) {
  EXPECT_NEAR(actual.x, expected.x, within);
  EXPECT_NEAR(actual.y, expected.y, within);
  EXPECT_NEAR(actual.z, expected.z, within);
}

TEST(PartCount, RoundsUpAllButARoundingAndStopsAtTheMost) {
  const struct {
    double angle, step;
    int parts;
  } cases[] = {
      {90.0, 4.0, 23}, {90.0, 45.0, 2}, {90.0 + 1e-7, 45.0, 3}, {90.0, 360.0, 1}, {0.0, 4.0, 1},
      {360.0, 1e-12, polydump::kMaxParts}, {NAN, 4.0, 1}, {90.0, NAN, 1}, {90.0, 0.0, polydump::kMaxParts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " in steps of " << c.step);
    EXPECT_EQ(polydump::part_count(c.angle, c.step), c.parts);
  }
}

TEST(AngleFunctions, ArcTangentOfTwoAgreesWithTheLibrary) {
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  for (int i = 0; i < 100000; ++i) {
    const double y = any(random), x = any(random);
    ASSERT_NEAR(polydump::arc_tangent2(y, x), std::atan2(y, x), 1e-15) << std::hexfloat << y << " " << x;
  }
  EXPECT_EQ(polydump::arc_tangent2(0.0, 0.0), 0.0);
  EXPECT_EQ(polydump::arc_tangent2(1.0, 0.0), std::numbers::pi / 2);
  EXPECT_EQ(polydump::arc_tangent2(-1.0, 0.0), -std::numbers::pi / 2);
  EXPECT_EQ(polydump::arc_tangent2(0.0, -1.0), std::numbers::pi);
  EXPECT_TRUE(std::isnan(polydump::arc_tangent2(NAN, 1.0)));
  EXPECT_TRUE(std::isnan(polydump::arc_tangent2(1.0, NAN)));
}

TEST(ArcSpans, WrapIntoOneTurnAndTheSameAnglesDrawNothing) {
  const struct {
    double start, end, span;
  } cases[] = {
      {10.0, 20.0, 10.0},  {350.0, 10.0, 20.0}, {20.0, 10.0, 350.0}, {0.0, 360.0, 360.0},
      {90.0, -270.0, 360.0}, {30.0, 30.0, 0.0},   {-30.0, 750.0, 60.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    EXPECT_EQ(polydump::counterclockwise_span(c.start, c.end, 360.0), c.span);
  }
}

TEST(CircularPoints, ArcsCircleAndTheirParts) {
  CollectedPoints arc;
  polydump::circular_points({{1.0, 2.0, 3.0}, 2.0, 0.0, 90.0}, 45.0, arc);
  ASSERT_EQ(arc.points.size(), 3u);
  EXPECT_TRUE(same_bytes(arc.points[0], {3.0, 2.0, 3.0}));
  expect_near(arc.points[1], {1.0 + std::sqrt(2.0), 2.0 + std::sqrt(2.0), 3.0}, 1e-15);
  expect_near(arc.points[2], {1.0, 4.0, 3.0}, 1e-15);

  // Clockwise from 90 degrees by a quarter, in 23 parts of at most 4 degrees.
  CollectedPoints clockwise;
  polydump::circular_points({{0.0, 0.0, 0.0}, 1.0, 90.0, -90.0}, 4.0, clockwise);
  ASSERT_EQ(clockwise.points.size(), 24u);
  expect_near(clockwise.points.back(), {1.0, 0.0, 0.0}, 1e-15);
  expect_near(clockwise.points[1], {std::sin(std::numbers::pi / 46), std::cos(std::numbers::pi / 46), 0.0}, 1e-15);

  // A whole turn ends on its first point's bytes.
  CollectedPoints whole;
  polydump::circular_points({{5.0, 5.0, 0.0}, 0.1, 33.0, 360.0}, 4.0, whole);
  ASSERT_EQ(whole.points.size(), 91u);
  EXPECT_TRUE(same_bytes(whole.points.front(), whole.points.back()));

  CollectedPoints circle, coarse;
  polydump::circle_points({0.0, 0.0, 7.0}, 1.0, 4.0, circle);
  ASSERT_EQ(circle.points.size(), 91u);
  EXPECT_TRUE(same_bytes(circle.points.front(), {1.0, 0.0, 7.0}));
  EXPECT_TRUE(same_bytes(circle.points.front(), circle.points.back()));
  // However long the step, a circle is at least a triangle, not two half arcs.
  polydump::circle_points({0.0, 0.0, 0.0}, 1.0, 360.0, coarse);
  EXPECT_EQ(coarse.points.size(), 4u);
}

TEST(EllipticPoints, ATiltedEllipseWithTheOppositeExtrusion) {
  // Extrusion 0,0,-1: the minor axis is 0.5 x (-z cross x) = -y, so the ellipse runs
  // clockwise seen from above.
  const Vector3 major{2.0, 0.0, 0.0};
  const Vector3 minor = polydump::minor_axis(major, {0.0, 0.0, -1.0}, 0.5);
  EXPECT_TRUE(same_bytes(minor, {0.0, -1.0, 0.0}));
  CollectedPoints quarter;
  polydump::elliptic_points({{10.0, 20.0, 0.0}, major, minor, 0.0, std::numbers::pi / 2}, 0.5, 45.0, quarter);
  // 90 degrees in steps of 45 x 0.5: four parts.
  ASSERT_EQ(quarter.points.size(), 5u);
  EXPECT_TRUE(same_bytes(quarter.points[0], {12.0, 20.0, 0.0}));
  expect_near(quarter.points[2], {10.0 + std::sqrt(2.0), 20.0 - std::sqrt(0.5), 0.0}, 1e-14);
  expect_near(quarter.points[4], {10.0, 19.0, 0.0}, 1e-14);

  // A tilted one: major along x, extrusion along -y, so the minor axis is 0.5 x (-y cross x) = z.
  const Vector3 upright = polydump::minor_axis(major, {0.0, -3.0, 0.0}, 0.5);
  expect_near(upright, {0.0, 0.0, 1.0}, 1e-15);
  CollectedPoints whole;
  polydump::elliptic_points({{0.0, 0.0, 0.0}, major, upright, 1.0, 2 * std::numbers::pi}, 0.5, 4.0, whole);
  ASSERT_EQ(whole.points.size(), 181u);
  EXPECT_TRUE(same_bytes(whole.points.front(), whole.points.back()));
}

NurbsCurve bezier() {
  NurbsCurve curve;
  curve.degree = 3;
  curve.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  curve.points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  return curve;
}

TEST(NurbsPoints, AClampedCubicGivesItsBezierPoints) {
  // The control polygon turns by 2 atan(2) = 126.87 degrees: three parts of at most 45.
  CollectedPoints points;
  polydump::nurbs_points(bezier(), 45.0, points);
  ASSERT_EQ(points.points.size(), 4u);
  EXPECT_TRUE(same_bytes(points.points[0], {0.0, 0.0, 0.0}));
  expect_near(points.points[1], {34.0 / 27, 4.0 / 3, 0.0}, 1e-15);
  expect_near(points.points[2], {74.0 / 27, 4.0 / 3, 0.0}, 1e-15);
  EXPECT_TRUE(same_bytes(points.points[3], {4.0, 0.0, 0.0}));
  CollectedPoints fine;
  polydump::nurbs_points(bezier(), 4.0, fine);
  EXPECT_EQ(fine.points.size(), 33u);
}

TEST(NurbsPoints, ARationalQuarterCircleLiesOnTheCircle) {
  NurbsCurve curve;
  curve.degree = 2;
  curve.knots = {0, 0, 0, 1, 1, 1};
  curve.points = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  curve.weights = {1.0, std::sqrt(0.5), 1.0};
  CollectedPoints points;
  polydump::nurbs_points(curve, 4.0, points);
  // A turn of 90 degrees: 23 parts.
  ASSERT_EQ(points.points.size(), 24u);
  for (const Vector3& point : points.points) EXPECT_NEAR(std::hypot(point.x, point.y), 1.0, 1e-15);
  EXPECT_TRUE(same_bytes(points.points.back(), {0.0, 1.0, 0.0}));
}

TEST(NurbsPoints, AClosedSplineEndsOnItsFirstPointOnce) {
  NurbsCurve square;
  square.degree = 1;
  square.knots = {0, 0, 1, 2, 3, 3};
  square.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  square.closed = true;
  CollectedPoints points;
  polydump::nurbs_points(square, 4.0, points);
  ASSERT_EQ(points.points.size(), 5u);
  EXPECT_TRUE(same_bytes(points.points[3], {0.0, 1.0, 0.0}));
  EXPECT_TRUE(same_bytes(points.points[4], {0.0, 0.0, 0.0}));
  // Already back where it began: not written twice.
  square.knots = {0, 0, 1, 2, 2};
  square.points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  CollectedPoints back;
  polydump::nurbs_points(square, 4.0, back);
  EXPECT_EQ(back.points.size(), 3u);
}

TEST(NurbsPoints, ValuesThatCannotDescribeACurve) {
  const NurbsCurve good = bezier();
  EXPECT_EQ(polydump::nurbs_problem(good), nullptr);
  const struct {
    const char* what;
    void (*spoil)(NurbsCurve&);
  } cases[] = {
      {"not as many knots as its control points + degree + 1", [](NurbsCurve& c) { c.knots.pop_back(); }},
      {"knots that decrease", [](NurbsCurve& c) { c.knots[5] = 0.5; }},
      {"knots that decrease", [](NurbsCurve& c) { c.knots[2] = NAN; }},
      {"a weight of 0 or less", [](NurbsCurve& c) { c.weights = {1.0, 0.0, 1.0, 1.0}; }},
      {"a weight of 0 or less", [](NurbsCurve& c) { c.weights = {1.0, -2.0, 1.0, 1.0}; }},
      {"not one weight a control point", [](NurbsCurve& c) { c.weights = {1.0, 1.0}; }},
      {"a degree below 1", [](NurbsCurve& c) { c.degree = 0; }},
      {"fewer control points than its degree + 1", [](NurbsCurve& c) { c.degree = 4; }},
      {"a degree above 64", [](NurbsCurve& c) { c.degree = 65; }},
      {"an empty domain", [](NurbsCurve& c) { c.knots = {0, 0, 0, 1, 1, 1, 1, 1}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NurbsCurve curve = good;
    c.spoil(curve);
    ASSERT_NE(polydump::nurbs_problem(curve), nullptr);
    EXPECT_STREQ(polydump::nurbs_problem(curve), c.what);
  }
}

// The last bit of these depends on nothing but the program's own arithmetic: no library sine,
// no fused multiply-add. Every system and compiler must give these exact doubles.
TEST(CurvePoints, GoldenValues) {
  CollectedPoints circle, ellipse, spline;
  polydump::circle_points({402150.0, 6203410.0, 0.0}, 12.5, 4.0, circle);
  polydump::elliptic_points({{0.0, 0.0, 0.0}, {3.0, 4.0, 0.0}, {-2.0, 1.5, 0.0}, 0.25, 1.0}, 0.5, 4.0, ellipse);
  NurbsCurve curve = bezier();
  curve.weights = {1.0, 0.7, 1.3, 1.0};
  polydump::nurbs_points(curve, 4.0, spline);
  const struct {
    Vector3 actual, golden;
  } cases[] = {
      {circle.points[7], {0x1.88bc425baac1bp+18, 0x1.7aa05f793c6acp+22, 0.0}},
      {ellipse.points[5], {0x1.ea97d9b74a89fp+0, 0x1.10dac6aedbfeap+2, 0.0}},
      {spline.points[11], {0x1.796332ccb252p+0, 0x1.4f49d0ef93394p+0, 0.0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same_bytes(c.actual, c.golden)) << std::hexfloat << c.actual.x << " " << c.actual.y << " "
                                                << c.actual.z;
  }
}

}  // namespace
