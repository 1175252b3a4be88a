// The sample drawing's picture opened in a real browser: headless Chromium takes a screenshot
// and the test checks that the pixels where the sample's lines and frame run are drawn and
// that an empty part of the view is not. Skipped where no browser is installed or none starts.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_reading.h"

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

TEST(Browser, SamplePictureIsDrawnWhereItsLinesRun) {
  const std::string browser = POLYDUMP_BROWSER;
  if (browser.empty()) GTEST_SKIP() << "no browser to open the picture in (Debian: chromium)";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("polydump-browser-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path svg = dir / "map1.svg", rak = dir / "map1.rak", shot_path = dir / "shot.png",
                              log = dir / "browser.log";
  picture_reading::convert_with_picture(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf", "HA_6292", rak, svg,
                                        "map1.dxf");
  // A fresh profile, nothing fetched from the network, the sandbox off as it must be for root.
  std::string command = "timeout -k 5 120 '";
  command += browser;
  command += "' --headless --no-sandbox --disable-gpu --disable-quic --no-first-run";
  command += " --disable-background-networking --disable-component-update --disable-sync";
  command += " --hide-scrollbars --force-device-scale-factor=1 --user-data-dir='" + (dir / "profile").string();
  command += "' --screenshot='" + shot_path.string();
  command += "' --window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight);
  command += " 'file://" + svg.string() + "' >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  Screenshot shot;
  if (!std::filesystem::exists(shot_path)) {
    const std::string output = picture_reading::file_text(log);
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "the browser did not start (status " << status << "): "
                 << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
  }
  const bool read = read_png(shot_path, shot);
  const picture_reading::Picture picture = picture_reading::read_picture(picture_reading::file_text(svg));
  const std::vector<std::vector<Point>> lines = picture_reading::record_lines(picture_reading::file_text(rak));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(read) << "the screenshot is no PNG";
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  // The view box fills the window, scaled alike both ways and centred; the picture's origin is
  // the extents' lower corner, its y axis up.
  const auto& view = picture.view;
  const double scale = std::min(kWidth / view[2], kHeight / view[3]);
  const double left = (kWidth - view[2] * scale) / 2 - view[0] * scale;
  const double top = (kHeight - view[3] * scale) / 2 - view[1] * scale;
  const double x0 = 402150.25, y0 = 6203410.5, x1 = 404980.75, y1 = 6205122.125;
  const auto on_screen = [&](Point p) { return Point{left + (p.x - x0) * scale, top + (y0 - p.y) * scale}; };

  // The records' lines, where the screen shows them.
  std::vector<std::pair<Point, Point>> segments;
  for (const auto& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i) segments.push_back({on_screen(line[i - 1]), on_screen(line[i])});
  ASSERT_EQ(segments.size(), 7u);
  for (const auto& [a, b] : segments)
    for (const double t : {0.2, 0.5, 0.8}) {
      const Point p = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      EXPECT_TRUE(near_pixel(shot, p.x, p.y, 2, is_line)) << "no line at " << p.x << ", " << p.y;
    }

  const Point corner = on_screen({x0, y1}), far_corner = on_screen({x1, y0});
  const Point middle = {(corner.x + far_corner.x) / 2, (corner.y + far_corner.y) / 2};
  for (const Point p : {Point{middle.x, corner.y}, Point{middle.x, far_corner.y}, Point{corner.x, middle.y},
                        Point{far_corner.x, middle.y}})
    EXPECT_TRUE(near_pixel(shot, p.x, p.y, 2, is_frame)) << "no frame at " << p.x << ", " << p.y;

  // The upper left of the frame holds nothing: every pixel well away from the lines and the
  // frame is ground.
  const Point empty = {corner.x + (far_corner.x - corner.x) * 0.2, corner.y + (far_corner.y - corner.y) * 0.25};
  for (const auto& [a, b] : segments) ASSERT_GT(distance_to_segment(empty, a, b), 40);
  EXPECT_FALSE(near_pixel(shot, empty.x, empty.y, 20, [](const unsigned char* p) { return !is_ground(p); }))
      << "drawn near " << empty.x << ", " << empty.y;
}

}  // namespace
