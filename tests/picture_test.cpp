// The picture of a conversion read back as data: the sample drawing's picture against its
// records, the numbers and the title text it is written with, and generated records for the
// cases a picture could get wrong: survey coordinates of a small part, points a tenth of a
// pixel apart, no extents before the points, values that are not finite, a frame in the middle
// of a line. Well-formedness is checked by xmllint where it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "picture/picture_number.h"
#include "picture/svg_picture.h"
#include "picture/xml_text.h"
#include "picture_reading.h"
#include "records/record_codes.h"
#include "scratch_folder.h"

namespace {

using picture_reading::Picture;
using picture_reading::Point;
using picture_reading::read_picture;
using namespace polydump;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PictureNumber, RoundsToTheGridWithoutTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* text;
    double written;
  } cases[] = {
      {461.625, 2, "461.63", 461.63},     {-177.5625, 3, "-177.563", -177.563}, {5, 2, "5", 5},
      {0.05, 2, "0.05", 0.05},            {-0.004, 2, "0", 0},                  {0.1 + 0.2, 1, "0.3", 0.3},
      {1234, -2, "1200", 1200},           {1250, -2, "1300", 1300},             {-1e29, -22, "-100000000000000000000000000000", -1e29},
      {2.5e-21, 22, "0.0000000000000000000025", 2.5e-21}, {123456.789, 0, "123457", 123457},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char out[kMaxPictureNumberChars];
    const PictureNumber number = write_picture_number(c.value, c.decimals, out);
    EXPECT_EQ(std::string(out, number.end), c.text);
    EXPECT_EQ(number.written, c.written);
  }
}

TEST(PictureNumber, DecimalsOfTheCoarsestGridWithinAStep) {
  const struct {
    double step;
    int decimals;
  } cases[] = {{1, 0}, {0.5, 1}, {0.1, 1}, {0.01, 2}, {0.011, 2}, {0.0099, 3}, {10, -1}, {99, -1},
               {0, kMaxDecimals}, {1e-30, kMaxDecimals}, {1e30, -kMaxDecimals}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(decimals_for(c.step), c.decimals);
  }
}

TEST(XmlText, EscapesMarkupAndReplacesWhatIsNotUtf8) {
  const struct {
    std::string_view text;
    std::string_view xml;
  } cases[] = {
      {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d\"e"},
      {"C\xC3\xB4te \xE2\x82\xAC \xF0\x9F\x8C\x8A", "C\xC3\xB4te \xE2\x82\xAC \xF0\x9F\x8C\x8A"},  // ô, €, a wave
      {"C\xF4te", "C\xEF\xBF\xBDte"},                                                           // Latin-1
      {"a\x01z\tb", "a\xEF\xBF\xBDz\tb"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                                 // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                                 // a surrogate
      {"\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                                 // U+FFFE
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                 // past U+10FFFF
      {"end\xE2\x82", "end\xEF\xBF\xBD\xEF\xBF\xBD"},                                           // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    append_xml_text(out, c.text);
    EXPECT_EQ(out, c.xml);
  }
}

struct Record {
  int code;
  double x, y;
};

class PictureTest : public testing::Test {
 protected:
  // The picture of records, its title naming source and layer.
  std::string draw(const std::vector<Record>& records, std::string_view source = "list.rak",
                   std::string_view layer = {}) {
    const std::filesystem::path path = dir_ / "picture.svg";
    SvgPicture picture;
    EXPECT_TRUE(picture.create(path.string().c_str(), source, layer));
    for (const Record& r : records) picture.record(r.code, r.x, r.y);
    EXPECT_TRUE(picture.close());
    return picture_reading::file_text(path);
  }

  // An example drawing (map1, the sample, by default) converted, its records and its picture.
  std::string sample_picture(std::string* records = nullptr, const std::string& name = "map1") {
    const std::filesystem::path svg = dir_ / (name + ".svg"), rak = dir_ / (name + ".rak");
    picture_reading::convert_with_picture(std::filesystem::path(POLYDUMP_EXAMPLES) / (name + ".dxf"), "HA_6292", rak,
                                          svg, name + ".dxf");
    if (records) *records = picture_reading::file_text(rak);
    return picture_reading::file_text(svg);
  }

  ScratchFolder scratch_{"picture"};
  const std::filesystem::path& dir_ = scratch_.path();
};

// Drawing units per unit of the view, where what was drawn spans span drawing units along its
// longer side and 2000 units of the view.
double view_unit(double span) { return span > 0 ? span / 2000 : 1; }

// Every point of lines, taken back to drawing coordinates from the origin (x0, y0), unit drawing
// units to a unit of the view.
std::vector<std::vector<Point>> in_drawing(const std::vector<std::vector<Point>>& lines, double x0, double y0,
                                           double unit) {
  std::vector<std::vector<Point>> drawing;
  for (const auto& line : lines) {
    drawing.emplace_back();
    for (const Point& p : line) drawing.back().push_back({x0 + p.x * unit, y0 - p.y * unit});
  }
  return drawing;
}

// The view box, in the view's units, that fits the box from (left, top) to (right, bottom) in
// drawing units from the origin, the y axis down.
std::array<double, 4> view_of(double left, double top, double right, double bottom) {
  const double span = std::max(right - left, bottom - top);
  const double unit = view_unit(span);
  const double margin = (span > 0 ? 2000 : 1) * 0.02;
  return {left / unit - margin, top / unit - margin, (right - left) / unit + 2 * margin,
          (bottom - top) / unit + 2 * margin};
}

void expect_view(const Picture& picture, const std::array<double, 4>& view) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(picture.view[i], view[i], 1e-9 * (1 + std::fabs(view[i]))) << i;
}

TEST_F(PictureTest, SampleDrawingShowsItsRecords) {
  std::string records;
  const std::string svg = sample_picture(&records);
  ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
  const Picture picture = read_picture(svg);
  EXPECT_EQ(picture.title, "map1.dxf, layer HA_6292: 2 polylines, 9 points (9 drawn)");

  // The extents are the origin and the frame; the view fits them.
  const double x0 = 402150.25, y0 = 6203410.5, width = 404980.75 - x0, height = 6205122.125 - y0;
  // Numbers are written to a hundredth of a pixel of a 2000-pixel view: here a thousandth of
  // their unit of 2.
  const double unit = view_unit(width), grid = 0.002;
  ASSERT_EQ(picture.frames.size(), 1u);
  const std::array<double, 4> frame = {0, -height, width, height};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(picture.frames[0][i] * unit, frame[i], grid / 2 + 1e-9) << i;
  expect_view(picture, view_of(0, -height, width, 0));

  // One line for each record 7, with the points of the records 1 and 0 after it, in order.
  const std::vector<std::vector<Point>> expected = picture_reading::record_lines(records);
  ASSERT_EQ(expected.size(), 2u);
  const auto drawn = in_drawing(picture.lines, x0, y0, unit);
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t l = 0; l < drawn.size(); ++l) {
    ASSERT_EQ(drawn[l].size(), expected[l].size()) << "line " << l;
    for (std::size_t p = 0; p < drawn[l].size(); ++p) {
      EXPECT_NEAR(drawn[l][p].x, expected[l][p].x, grid) << "line " << l << ", point " << p;
      EXPECT_NEAR(drawn[l][p].y, expected[l][p].y, grid) << "line " << l << ", point " << p;
    }
  }
}

TEST_F(PictureTest, CommittedExamplePicturesAreTheProgramsDrawings) {
  // The sample, the harbour whose blocks, arcs and closed outlines doc/model-space.md shows, and
  // the shore of lines, arcs and a spline.
  for (const std::string name : {"map1", "harbour", "shore"}) {
    EXPECT_EQ(sample_picture(nullptr, name),
              picture_reading::file_text(std::filesystem::path(POLYDUMP_EXAMPLES) / (name + ".svg")))
        << "examples/" << name << ".svg is out of date: draw it again";
  }
}

TEST_F(PictureTest, SurveyCoordinatesOfASmallPartKeepTheirPrecision) {
  // Half a metre of a survey sheet, millions of metres from the coordinates' origin.
  const double x0 = 402150.123456, y0 = 6203410.654321;
  std::vector<Record> records = {{kRecordLowerCorner, x0, y0}, {kRecordUpperCorner, x0 + 0.5, y0 + 0.5},
                                 {kRecordAltitudes, 0, 0}, {kRecordPolyline, 0, 0}};
  std::vector<Point> points;
  for (int i = 0; i <= 50; ++i) points.push_back({x0 + 0.01 * i, y0 + 0.5 * std::sin(i / 8.0) * std::sin(i / 8.0)});
  for (const Point& p : points) records.push_back({records.size() == 4 ? kRecordFirstVertex : kRecordVertex, p.x, p.y});
  const Picture picture = read_picture(draw(records));
  ASSERT_EQ(picture.lines.size(), 1u);
  const auto drawn = in_drawing(picture.lines, x0, y0, view_unit(0.5))[0];
  ASSERT_EQ(drawn.size(), points.size());
  // A hundredth of a pixel of a 2000-pixel view of half a metre: 2.5 micrometres.
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, points[i].x, 2.5e-6) << i;
    EXPECT_NEAR(drawn[i].y, points[i].y, 2.5e-6) << i;
  }
}

// Every number of the picture's geometry within a few thousand, as a browser holds them.
void expect_numbers_within_a_few_thousand(const Picture& picture) {
  for (const double number : picture.numbers) EXPECT_LE(std::fabs(number), 5000) << number;
}

// The records of extents from (x0, y0), size wide and 0.6 size high, and a line across them.
std::vector<Record> extents_and_line(double x0, double y0, double size, std::vector<Point>& line) {
  std::vector<Record> records = {{kRecordLowerCorner, x0, y0}, {kRecordUpperCorner, x0 + size, y0 + 0.6 * size},
                                 {kRecordAltitudes, 0, 0}, {kRecordPolyline, 0, 0}};
  line = {{x0, y0}, {x0 + 0.25 * size, y0 + 0.5 * size}, {x0 + 0.5 * size, y0 + 0.1 * size}, {x0 + size, y0 + 0.6 * size}};
  for (const Point& p : line) records.push_back({records.size() == 4 ? kRecordFirstVertex : kRecordVertex, p.x, p.y});
  return records;
}

TEST_F(PictureTest, DrawingsOfAnySizeAreDrawnInThePicturesOwnUnits) {
  // A part a micrometre across, a world map in Web Mercator metres, and extents past what a
  // browser holds, each far from the drawing's origin.
  for (const double size : {1e-7, 4e7, 1e18}) {
    SCOPED_TRACE(size);
    const double x0 = 3 * size, y0 = -2 * size;
    std::vector<Point> line;
    const Picture picture = read_picture(draw(extents_and_line(x0, y0, size, line)));
    expect_numbers_within_a_few_thousand(picture);
    // The view is 2000 of its units wide, and the frame is the extents.
    expect_view(picture, view_of(0, -0.6 * size, size, 0));
    const double unit = view_unit(size);
    ASSERT_EQ(picture.frames.size(), 1u);
    const std::array<double, 4> frame = {0, -1200, 2000, 1200};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(picture.frames[0][i], frame[i], 0.01) << i;
    // The line to a hundredth of a pixel.
    ASSERT_EQ(picture.lines.size(), 1u);
    const auto drawn = in_drawing(picture.lines, x0, y0, unit)[0];
    ASSERT_EQ(drawn.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_NEAR(drawn[i].x, line[i].x, size * 5e-6) << i;
      EXPECT_NEAR(drawn[i].y, line[i].y, size * 5e-6) << i;
    }
  }
}

TEST_F(PictureTest, AViewThatGrowsFromTheSmallestToTheLargestKeepsItsNumbersSmall) {
  // Each point three times as far from the first as the one before, from 1e-300 to 1e29: a
  // group of a coarser unit almost at each, as many as there can be.
  std::vector<Record> records = {{kRecordPolyline, 0, 0}, {kRecordFirstVertex, 0, 0}};
  for (double x = 1e-300; x < 1e29; x *= 3) records.push_back({kRecordVertex, x, x / 2});
  const std::string svg = draw(records);
  const Picture picture = read_picture(svg);
  expect_numbers_within_a_few_thousand(picture);
  const double last = records.back().x;
  expect_view(picture, view_of(0, -last / 2, last, 0));
  // The last line's end where the last point is, to a hundredth of a pixel.
  ASSERT_FALSE(picture.lines.empty());
  const auto drawn = in_drawing(picture.lines, 0, 0, view_unit(last));
  EXPECT_NEAR(drawn.back().back().x, last, last * 5e-6);
  EXPECT_NEAR(drawn.back().back().y, last / 2, last * 5e-6);
}

TEST_F(PictureTest, PointsWithinATenthOfAPixelOfThePreviousDrawnPointAreLeftOut) {
  // Extents 2000 units wide: a pixel of the 2000-pixel view is a unit.
  std::vector<Record> records = {{kRecordLowerCorner, 0, 0}, {kRecordUpperCorner, 2000, 1000}, {kRecordPolyline, 0, 0}};
  const double xs[] = {0, 0.05, 0.09, 0.15, 0.2, 5, 5.0999, 5.2};
  for (double x : xs) records.push_back({records.size() == 3 ? kRecordFirstVertex : kRecordVertex, x, 500});
  // A dense line: a point every hundredth of a pixel over 100 pixels.
  records.push_back({kRecordPolyline, 0, 0});
  for (int i = 0; i <= 10000; ++i) records.push_back({i ? kRecordVertex : kRecordFirstVertex, 10 + i * 0.01, 100});
  const std::string svg = draw(records);
  const Picture picture = read_picture(svg);
  ASSERT_EQ(picture.lines.size(), 2u);
  const auto drawn = in_drawing(picture.lines, 0, 0, view_unit(2000));
  ASSERT_EQ(drawn[0].size(), 4u);
  const double kept[] = {0, 0.15, 5, 5.2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(drawn[0][i].x, kept[i], 1e-9);
  // About every eleventh point of the dense line, none more than a tenth of a pixel apart
  // from the next drawn.
  EXPECT_GE(drawn[1].size(), 10000u / 11);
  EXPECT_LE(drawn[1].size(), 10000u / 10 + 1);
  EXPECT_NEAR(drawn[1].back().x, 110, 0.1);
  EXPECT_NE(picture.title.find("10009 points (" + std::to_string(4 + drawn[1].size()) + " drawn)"),
            std::string::npos) << picture.title;
}

TEST_F(PictureTest, WithoutExtentsTheViewFitsThePointsAndKeepsEveryPointItShowsApart) {
  // A first line a hundredth of the final size: the thinning starts fine and coarsens as the
  // points spread, and never leaves out a point a tenth of a pixel of the final view apart.
  std::vector<std::vector<Point>> lines = {{}, {}};
  for (int i = 0; i <= 400; ++i) lines[0].push_back({700 + i * 0.025, 300 + std::sin(i / 20.0)});
  for (int i = 0; i <= 50000; ++i) lines[1].push_back({700 - i * 0.02, 300 + 200 * std::cos(i / 5000.0)});
  std::vector<Record> records;
  double left = 700, right = 700, low = 300, high = 300;
  for (const auto& line : lines) {
    records.push_back({kRecordPolyline, 0, 0});
    for (const Point& p : line) {
      records.push_back({&p == &line.front() ? kRecordFirstVertex : kRecordVertex, p.x, p.y});
      left = std::min(left, p.x), right = std::max(right, p.x), low = std::min(low, p.y), high = std::max(high, p.y);
    }
  }
  const Picture picture = read_picture(draw(records));
  EXPECT_TRUE(picture.frames.empty());
  expect_numbers_within_a_few_thousand(picture);
  // The first point is the origin.
  expect_view(picture, view_of(left - 700, 300 - high, right - 700, 300 - low));
  const double tenth_of_pixel = std::max(right - left, high - low) / 20000;
  // As the view grows, the lines go on in groups of coarser units, each part starting where
  // the one before ended, to the grid of the coarser unit: joined again here.
  std::vector<std::vector<Point>> drawn;
  for (const auto& part : in_drawing(picture.lines, 700, 300, view_unit(std::max(right - left, high - low)))) {
    const bool goes_on = !drawn.empty() && std::hypot(part.front().x - drawn.back().back().x,
                                                      part.front().y - drawn.back().back().y) < tenth_of_pixel;
    if (!goes_on) drawn.emplace_back();
    drawn.back().insert(drawn.back().end(), part.begin() + (goes_on ? 1 : 0), part.end());
  }
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_LT(drawn[1].size(), lines[1].size());
  for (std::size_t l = 0; l < 2; ++l) {
    // The drawn point nearest each point, found walking along both in order.
    std::size_t j = 0;
    const auto distance = [&](std::size_t k, const Point& p) { return std::hypot(drawn[l][k].x - p.x, drawn[l][k].y - p.y); };
    for (const Point& p : lines[l]) {
      while (j + 1 < drawn[l].size() && distance(j + 1, p) <= distance(j, p)) ++j;
      ASSERT_LE(distance(j, p), tenth_of_pixel * 1.01) << "line " << l << " at " << p.x << " " << p.y;
    }
  }
}

TEST_F(PictureTest, ValuesThatAreNotFiniteAreCountedAndLeftOutAndBreakTheLine) {
  const std::string svg = draw({{kRecordLowerCorner, 0, 0},
                                {kRecordUpperCorner, 100, 100},
                                {kRecordAltitudes, 0, 0},
                                {kRecordLowerCorner, kNan, 0},
                                {kRecordUpperCorner, 1, 1},
                                {kRecordPolyline, 0, 0},
                                {kRecordFirstVertex, 10, 10},
                                {kRecordVertex, 20, 10},
                                {kRecordVertex, kInf, 5},
                                {kRecordVertex, 25, 25},
                                {kRecordVertex, 20, -kNan},
                                {kRecordVertex, 30, 30},
                                {kRecordVertex, 40, 30},
                                {kRecordPolyline, 0, 0},
                                {kRecordFirstVertex, -kInf, kNan},
                                {kRecordVertex, 1e31, 0}},
                               "list.rak", "HA_6292");
  const Picture picture = read_picture(svg);
  EXPECT_EQ(picture.title,
            "list.rak, layer HA_6292: 2 polylines, 9 points (5 drawn); 5 records left out, with a value not finite or "
            "out of range");
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  ASSERT_EQ(picture.frames.size(), 1u);
  expect_view(picture, view_of(0, -100, 100, 0));
  // The line breaks at each point left out, with no segment across it; a run of one point
  // between two is a dot.
  const auto drawn = in_drawing(picture.lines, 0, 0, view_unit(100));
  const std::vector<std::vector<Point>> runs = {{{10, 10}, {20, 10}}, {{25, 25}, {25, 25}}, {{30, 30}, {40, 30}}};
  ASSERT_EQ(drawn.size(), runs.size());
  for (std::size_t l = 0; l < runs.size(); ++l) {
    ASSERT_EQ(drawn[l].size(), runs[l].size()) << l;
    for (std::size_t p = 0; p < runs[l].size(); ++p) {
      EXPECT_NEAR(drawn[l][p].x, runs[l][p].x, 1e-9) << l << ", " << p;
      EXPECT_NEAR(drawn[l][p].y, runs[l][p].y, 1e-9) << l << ", " << p;
    }
  }
}

TEST_F(PictureTest, FrameWithinALineAndLinesOfOnePoint) {
  const Picture picture = read_picture(draw({{kRecordPolyline, 0, 0},
                                             {kRecordFirstVertex, 0, 0},
                                             {kRecordVertex, 10, 0},
                                             {kRecordLowerCorner, 0, 0},
                                             {kRecordUpperCorner, 10, 10},
                                             {kRecordAltitudes, 0, 0},
                                             {kRecordVertex, 10, 10},
                                             {kRecordPolyline, 0, 0},
                                             {kRecordFirstVertex, 5, 5},
                                             {kRecordPolyline, 0, 0}}));
  ASSERT_EQ(picture.frames.size(), 1u);
  const auto drawn = in_drawing(picture.lines, 0, 0, view_unit(10));
  // The line goes on from where it stood before the frame; a line of one point is a dot.
  ASSERT_EQ(drawn.size(), 3u);
  ASSERT_EQ(drawn[0].size(), 2u);
  ASSERT_EQ(drawn[1].size(), 2u);
  EXPECT_NEAR(drawn[1][0].x, 10, 1e-9);
  EXPECT_NEAR(drawn[1][0].y, 0, 1e-9);
  EXPECT_NEAR(drawn[1][1].y, 10, 1e-9);
  ASSERT_EQ(drawn[2].size(), 2u);
  EXPECT_EQ(drawn[2][0].x, drawn[2][1].x);
  EXPECT_EQ(drawn[2][0].y, drawn[2][1].y);
}

TEST_F(PictureTest, ExtentsTheWrongWayRoundAndNoRecordsAtAll) {
  // An empty drawing's extents, as AutoCAD writes them, are no frame.
  const Picture inverted = read_picture(draw({{kRecordLowerCorner, 1e20, 1e20},
                                              {kRecordUpperCorner, -1e20, -1e20},
                                              {kRecordPolyline, 0, 0},
                                              {kRecordFirstVertex, 3, 4},
                                              {kRecordVertex, 5, 4}}));
  EXPECT_TRUE(inverted.frames.empty());
  expect_view(inverted, view_of(0, 0, 2, 0));
  const Picture empty = read_picture(draw({}, "empty.rak"));
  EXPECT_EQ(empty.title, "empty.rak: 0 polylines, 0 points (0 drawn)");
  expect_view(empty, view_of(0, 0, 0, 0));
  EXPECT_TRUE(empty.lines.empty());
}

TEST_F(PictureTest, PictureThatCannotBeCreatedSaysSo) {
  SvgPicture picture;
  EXPECT_FALSE(picture.create((dir_ / "missing" / "picture.svg").string().c_str(), "list.rak", {}));
  EXPECT_FALSE(picture.close());
}

TEST_F(PictureTest, PicturesAreWellFormedXml) {
  if (std::string(POLYDUMP_XMLLINT).empty()) GTEST_SKIP() << "xmllint is missing (Debian: libxml2-utils)";
  const std::vector<std::pair<std::string, std::string>> pictures = {
      {"sample", sample_picture()},
      {"names to escape", draw({{kRecordPolyline, 0, 0}, {kRecordFirstVertex, 1, 2}}, "a&b <c>\xF4.rak", "C\xC3\xB4te")},
      {"not finite", draw({{kRecordLowerCorner, kNan, 0}, {kRecordPolyline, 0, 0}, {kRecordFirstVertex, kInf, 2}})},
      {"empty", draw({})},
  };
  for (const auto& [name, svg] : pictures) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = dir_ / "checked.svg";
    std::ofstream(path, std::ios::binary) << svg;
    EXPECT_EQ(std::system((std::string(POLYDUMP_XMLLINT) + " --noout '" + path.string() + "'").c_str()), 0) << svg;
  }
}

}  // namespace
