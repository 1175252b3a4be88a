// The pictures read back in the tests: the view box, the title, the frames and the lines of an
// SVG picture as the program writes it, and the sample drawing's picture made in process.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "picture/svg_picture.h"
#include "readers/entities/entity_reader.h"
#include "records/record_output.h"
#include "records/record_writer.h"

namespace picture_reading {

struct Point {
  double x, y;
};

struct Picture {
  std::array<double, 4> view{};                // the view box: x, y, width, height
  std::string title;
  std::vector<std::array<double, 4>> frames;   // x, y, width, height of each stroked rectangle
  std::vector<std::vector<Point>> lines;       // the points of each path element, in the view's units
  std::vector<double> numbers;                 // every number of the geometry as written, the view box's too
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers from text on, separated by spaces or starting with their own sign, up to the
// first other character.
inline std::vector<double> numbers(std::string_view text) {
  std::vector<double> values;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (;;) {
    while (p < end && *p == ' ') ++p;
    double value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc()) return values;
    values.push_back(value);
    p = next;
  }
}

// The value of attribute name in the element text, as numbers.
inline std::vector<double> attribute_numbers(std::string_view element, std::string_view name) {
  std::string key = " ";
  key.append(name).append("=\"");
  const std::size_t at = element.find(key);
  if (at == element.npos) return {};
  const std::size_t start = at + name.size() + 3;
  return numbers(element.substr(start, element.find('"', start) - start));
}

// The lines of path data of the form "M x y" then "l" and moves, as absolute points.
inline std::vector<Point> path_points(std::string_view data) {
  std::vector<Point> points;
  if (data.empty() || data[0] != 'M') return points;
  const std::size_t moves = data.find('l');
  const std::vector<double> start = numbers(data.substr(1, moves - 1));
  if (start.size() != 2) return points;
  points.push_back({start[0], start[1]});
  if (moves == data.npos) return points;
  const std::vector<double> steps = numbers(data.substr(moves + 1));
  for (std::size_t i = 0; i + 1 < steps.size(); i += 2)
    points.push_back({points.back().x + steps[i], points.back().y + steps[i + 1]});
  return points;
}

// The picture's elements in the view's units: the numbers of each group of elements are taken
// at its scale.
inline Picture read_picture(std::string_view svg) {
  Picture picture;
  const std::vector<double> view = attribute_numbers(svg.substr(0, svg.find('>', svg.find("<svg"))), "viewBox");
  for (std::size_t i = 0; i < view.size() && i < 4; ++i) picture.view[i] = view[i];
  picture.numbers = view;
  const std::size_t title = svg.find("<title>");
  if (title != svg.npos) picture.title = svg.substr(title + 7, svg.find("</title>") - title - 7);
  constexpr std::string_view kScaled = "<g transform=\"scale(";
  double scale = 1;
  const auto scaled = [&](std::vector<double> values) {
    picture.numbers.insert(picture.numbers.end(), values.begin(), values.end());
    for (double& value : values) value *= scale;
    return values;
  };
  for (std::size_t at = svg.find('<'); at != svg.npos; at = svg.find('<', at + 1)) {
    const std::string_view element = svg.substr(at, svg.find('>', at) - at);
    if (element.starts_with(kScaled)) {
      scale = numbers(element.substr(kScaled.size())).at(0);
    } else if (element == "</g") {
      scale = 1;
    } else if (element.starts_with("<rect") && element.find(" stroke=") != element.npos) {
      const auto x = scaled(attribute_numbers(element, "x")), y = scaled(attribute_numbers(element, "y"));
      const auto w = scaled(attribute_numbers(element, "width")), h = scaled(attribute_numbers(element, "height"));
      if (x.size() == 1 && y.size() == 1 && w.size() == 1 && h.size() == 1) picture.frames.push_back({x[0], y[0], w[0], h[0]});
    } else if (element.starts_with("<path d=\"")) {
      std::vector<Point> points = path_points(element.substr(9, element.find('"', 9) - 9));
      for (Point& p : points) {
        picture.numbers.insert(picture.numbers.end(), {p.x, p.y});
        p = {p.x * scale, p.y * scale};
      }
      picture.lines.push_back(points);
    }
  }
  return picture;
}

// The points of each polyline of a point list, after each record 7, in drawing coordinates.
inline std::vector<std::vector<Point>> record_lines(const std::string& records) {
  std::vector<std::vector<Point>> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = records.find('\n', start)) != records.npos; start = end + 1) {
    std::string line = records.substr(start, end - start);
    std::replace(line.begin(), line.end(), '\t', ' ');
    const std::vector<double> values = numbers(std::string_view(line).substr(2));
    if (line[0] == '7') lines.emplace_back();
    if ((line[0] == '1' || line[0] == '0') && !lines.empty() && values.size() == 2)
      lines.back().push_back({values[0], values[1]});
  }
  return lines;
}

// Converts the drawing with the entity reader for layer, into records_path, the picture at
// picture_path watching every record; the picture's title names source.
inline void convert_with_picture(const std::filesystem::path& drawing, const std::string& layer,
                                 const std::filesystem::path& records_path, const std::filesystem::path& picture_path,
                                 std::string_view source) {
  polydump::GroupInput input;
  polydump::RecordWriter writer;
  polydump::SvgPicture picture;
  if (!input.open(drawing.string().c_str()) || !writer.create(records_path.string().c_str()) ||
      !picture.create(picture_path.string().c_str(), source, layer))
    return;
  writer.listen(&picture);
  polydump::RecordOutput output(writer, layer);
  polydump::read_entities(input, output, {});
  input.close();
  writer.close();
  picture.close();
}

}  // namespace picture_reading
