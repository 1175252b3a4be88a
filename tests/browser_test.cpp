// Pictures opened in a real browser: headless Chromium takes a screenshot and the test checks
// that the pixels where the lines and the frame run are drawn and that an empty part of the
// view is not: the sample drawing's, and drawings far smaller and far larger than a browser
// holds in its own numbers. Skipped where no browser is installed or none starts.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/svg_picture.h"
#include "picture_reading.h"
#include "records/record_codes.h"
#include "scratch_folder.h"

namespace {

using picture_reading::Point;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

bool read_png(const std::filesystem::path& path, Screenshot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr) != 0;
}

// Whether a pixel within radius of (x, y) passes test.
template <typename Test>
bool near_pixel(const Screenshot& shot, double x, double y, int radius, Test test) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
      if (px >= 0 && py >= 0 && px < shot.width && py < shot.height && test(shot.at(px, py))) return true;
    }
  return false;
}

// The lines are drawn in a dark blue, the frame in grey, the ground white.
bool is_line(const unsigned char* p) { return p[2] > p[0] + 60; }
bool is_frame(const unsigned char* p) { return p[0] < 225 && std::abs(p[0] - p[2]) < 20; }
bool is_ground(const unsigned char* p) { return p[0] >= 250 && p[1] >= 250 && p[2] >= 250; }

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The drawing's lines and frame in the view's units, and a point of the view well away from both.
struct Expected {
  std::vector<std::pair<Point, Point>> segments;
  Point corner, far_corner;  // the frame's upper left and lower right
  Point empty;
};

class Browser : public testing::Test {
 protected:
  // The screenshot of the picture at svg; false, with the reason, when no browser shows it.
  bool shoot(const std::filesystem::path& svg, Screenshot& shot, std::string& why) {
    const std::string browser = POLYDUMP_BROWSER;
    if (browser.empty()) {
      why = "no browser to open the picture in (Debian: chromium)";
      return false;
    }
    const std::filesystem::path shot_path = dir_ / "shot.png", log = dir_ / "browser.log";
    std::filesystem::remove(shot_path);
    // A fresh profile, nothing fetched from the network, the sandbox off as it must be for root.
    std::string command = "timeout -k 5 120 '";
    command += browser;
    command += "' --headless --no-sandbox --disable-gpu --disable-quic --no-first-run";
    command += " --disable-background-networking --disable-component-update --disable-sync";
    command += " --hide-scrollbars --force-device-scale-factor=1 --user-data-dir='" + (dir_ / "profile").string();
    command += "' --screenshot='" + shot_path.string();
    command += "' --window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight);
    command += " 'file://" + svg.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!std::filesystem::exists(shot_path)) {
      const std::string output = picture_reading::file_text(log);
      why = "the browser did not start (status " + std::to_string(status) +
            "): " + output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
      return false;
    }
    EXPECT_TRUE(read_png(shot_path, shot)) << "the screenshot is no PNG";
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.height, kHeight);
    return shot.width == kWidth && shot.height == kHeight;
  }

  ScratchFolder scratch_{"browser"};
  const std::filesystem::path& dir_ = scratch_.path();
};

// The lines and the frame drawn where the view box puts them, and nothing at the empty point.
void expect_drawn(const Screenshot& shot, const picture_reading::Picture& picture, const Expected& expected) {
  // The view box fills the window, scaled alike both ways and centred.
  const auto& view = picture.view;
  const double scale = std::min(kWidth / view[2], kHeight / view[3]);
  const double left = (kWidth - view[2] * scale) / 2 - view[0] * scale;
  const double top = (kHeight - view[3] * scale) / 2 - view[1] * scale;
  const auto on_screen = [&](Point p) { return Point{left + p.x * scale, top + p.y * scale}; };

  std::vector<std::pair<Point, Point>> segments;
  for (const auto& [a, b] : expected.segments) segments.push_back({on_screen(a), on_screen(b)});
  for (const auto& [a, b] : segments)
    for (const double t : {0.2, 0.5, 0.8}) {
      const Point p = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      EXPECT_TRUE(near_pixel(shot, p.x, p.y, 2, is_line)) << "no line at " << p.x << ", " << p.y;
    }

  const Point corner = on_screen(expected.corner), far_corner = on_screen(expected.far_corner);
  const Point middle = {(corner.x + far_corner.x) / 2, (corner.y + far_corner.y) / 2};
  for (const Point p : {Point{middle.x, corner.y}, Point{middle.x, far_corner.y}, Point{corner.x, middle.y},
                        Point{far_corner.x, middle.y}})
    EXPECT_TRUE(near_pixel(shot, p.x, p.y, 2, is_frame)) << "no frame at " << p.x << ", " << p.y;

  // Every pixel well away from the lines and the frame is ground.
  const Point empty = on_screen(expected.empty);
  for (const auto& [a, b] : segments) ASSERT_GT(distance_to_segment(empty, a, b), 40);
  EXPECT_FALSE(near_pixel(shot, empty.x, empty.y, 20, [](const unsigned char* p) { return !is_ground(p); }))
      << "drawn near " << empty.x << ", " << empty.y;
}

TEST_F(Browser, SamplePictureIsDrawnWhereItsLinesRun) {
  const std::filesystem::path svg = dir_ / "map1.svg", rak = dir_ / "map1.rak";
  picture_reading::convert_with_picture(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf", "HA_6292", rak, svg,
                                        "map1.dxf");
  Screenshot shot;
  if (std::string why; !shoot(svg, shot, why)) GTEST_SKIP() << why;

  // The picture's origin is the extents' lower corner, its y axis up; the extents are 2000 of
  // the view's units wide.
  const double x0 = 402150.25, y0 = 6203410.5, x1 = 404980.75, y1 = 6205122.125;
  const double unit = (x1 - x0) / 2000;
  const auto in_view = [&](Point p) { return Point{(p.x - x0) / unit, (y0 - p.y) / unit}; };
  Expected expected;
  for (const auto& line : picture_reading::record_lines(picture_reading::file_text(rak)))
    for (std::size_t i = 1; i < line.size(); ++i) expected.segments.push_back({in_view(line[i - 1]), in_view(line[i])});
  ASSERT_EQ(expected.segments.size(), 7u);
  expected.corner = in_view({x0, y1});
  expected.far_corner = in_view({x1, y0});
  // The upper left of the frame holds nothing.
  expected.empty = {expected.corner.x + (expected.far_corner.x - expected.corner.x) * 0.2,
                    expected.corner.y + (expected.far_corner.y - expected.corner.y) * 0.25};
  expect_drawn(shot, picture_reading::read_picture(picture_reading::file_text(svg)), expected);
}

TEST_F(Browser, DrawingsOfAnySizeAreDrawn) {
  // A part a micrometre across, a world map in Web Mercator metres, and extents past what a
  // browser holds: each a frame twice as wide as high and a line from its lower left corner
  // to the middle of its right side, far from the drawing's origin.
  for (const double size : {1e-7, 4e7, 1e18}) {
    SCOPED_TRACE(size);
    const double x0 = 3 * size, y0 = -2 * size;
    const std::filesystem::path svg = dir_ / "sized.svg";
    polydump::SvgPicture drawing;
    ASSERT_TRUE(drawing.create(svg.string().c_str(), "sized.rak", {}));
    using namespace polydump;
    drawing.record(kRecordLowerCorner, x0, y0);
    drawing.record(kRecordUpperCorner, x0 + size, y0 + size / 2);
    drawing.record(kRecordPolyline, 0, 0);
    drawing.record(kRecordFirstVertex, x0, y0);
    drawing.record(kRecordVertex, x0 + size, y0 + size / 4);
    ASSERT_TRUE(drawing.close());
    Screenshot shot;
    if (std::string why; !shoot(svg, shot, why)) GTEST_SKIP() << why;
    // In the view's units: 2000 wide, 1000 high, the y axis down from the lower corner.
    const Expected expected = {{{{0, 0}, {2000, -500}}}, {0, -1000}, {2000, 0}, {500, -800}};
    expect_drawn(shot, picture_reading::read_picture(picture_reading::file_text(svg)), expected);
  }
}

}  // namespace
