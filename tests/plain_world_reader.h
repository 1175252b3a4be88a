// A plain, slow reading of what a drawing shows in model space, written for the tests apart
// from the program: the whole drawing split into groups as plain_dxf_reader.h splits it, its
// entities gathered, the blocks of the BLOCKS section kept, and the polylines of the ENTITIES
// section drawn in file order with every INSERT expanded through plain_world_geometry.h, and, of
// the kinds asked for, LINEs, ARCs, CIRCLEs, ELLIPSEs, SPLINEs, HATCH outlines and POINTs drawn
// through plain_world_curves.h. The world geometry's tests and the entity reader's fuzzer hold the
// program to it.
//
// Where the rules are silent it decides as a reading in one pass must: a block's first
// definition holds, an INSERT finds the blocks defined before it, and an LWPOLYLINE gives its
// layer and space before its points. Where they leave the outcome open (an INSERT before the
// BLOCKS section, a bulge or an arc's end that is not finite, an arc between coinciding
// vertices), it says so (unsettled) rather than choose.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "plain_dxf_reader.h"
#include "plain_world_curves.h"
#include "plain_world_geometry.h"

namespace plain_world {

struct Record {
  int code = 0;
  Term x, y;
  bool as_stored = true;  // the values went through no arithmetic: printed, they are the drawing's
};

struct LayerCount {
  std::uint64_t polylines = 0;
  std::uint64_t vertices = 0;
};

// A polyline as the world geometry draws it.
struct Drawn {
  std::optional<std::string> layer;  // none for a layer line too long to be kept: no code names it
  std::vector<Record> vertices;      // records 1 and 0
};

struct World {
  // The group structure is broken, or a value the world geometry may use is not a number
  // (looked at in every entity, of every layer): where, and what that line should have held.
  bool failed = false;
  std::uint64_t line = 0;
  std::string expected;
  // When it failed, the line of the group 0 that begins the entity holding the failure: the
  // lines before it make a drawing that reads in full.
  std::uint64_t entity_line = 0;
  // A block placed inside itself, directly or through others: the block, and the line of the
  // INSERT of model space that placed it. Nothing is drawn after it.
  bool cycle = false;
  std::string cycle_block;
  std::uint64_t cycle_line = 0;
  // INSERTs of blocks that the BLOCKS section does not define: the name and the INSERT's line.
  std::vector<std::pair<std::string, std::uint64_t>> undefined;
  std::string unsettled;  // empty, or what the rules leave open in this drawing
  // The expansion passed the limit of records and placements, or nested blocks deeper than
  // kDeepest; cut there.
  bool too_big = false;
  static constexpr std::size_t kDeepest = 100;

  // In file order: the extents records (code 4, 5, 6) and the polylines drawn (code 7).
  struct Item {
    Record extent;
    Drawn polyline;
  };
  std::vector<Item> items;

  /// The records of the point-list file for layer.
  std::vector<Record> records(std::string_view layer) const {
    std::vector<Record> out;
    for (const Item& item : items) {
      if (item.extent.code != 7) {
        out.push_back(item.extent);
      } else if (item.polyline.layer && *item.polyline.layer == layer) {
        out.push_back(item.extent);
        out.insert(out.end(), item.polyline.vertices.begin(), item.polyline.vertices.end());
      }
    }
    return out;
  }

  /// The layers drawn on, with their counts.
  std::map<std::string, LayerCount> layers() const {
    std::map<std::string, LayerCount> counts;
    for (const Item& item : items) {
      if (item.extent.code != 7 || !item.polyline.layer) continue;
      LayerCount& count = counts[*item.polyline.layer];
      ++count.polylines;
      count.vertices += item.polyline.vertices.size();
    }
    return counts;
  }
};

/// The records as the point-list file holds them, values printed with "%.6f".
inline std::string bytes(const std::vector<Record>& records) {
  std::string text;
  for (const Record& r : records)
    text += std::to_string(r.code) + "\t" + plain_dxf::detail::value_text(r.x.value) + "\t" +
            plain_dxf::detail::value_text(r.y.value) + "\r\n";
  return text;
}

namespace detail {

using plain_dxf::detail::Line;

enum class Section { none, header, blocks, entities, other };

struct Group {
  int code;
  std::size_t line;  // the index of the value's line
};

struct Entity {
  std::size_t type_line;  // the index of the line that names the entity's type
  Section section;
  std::vector<Group> groups;
};

struct Vertex {
  double x = 0.0, y = 0.0, z = 0.0, bulge = 0.0;
};

struct Shape {
  std::optional<std::string> layer{"0"};
  bool paper = false;
  bool mesh = false;
  bool three_d = false;  // flag 8: world coordinates, bulges ignored
  bool closed = false;
  double elevation = 0.0;
  Vector extrusion{0, 0, 1};
  std::vector<Vertex> vertices;  // spline frame points left out
};

struct Insert {
  std::optional<std::string> block;
  std::optional<std::string> layer{"0"};
  bool paper = false;
  Vector point;
  Vector scale{1, 1, 1};
  double degrees = 0.0;
  int columns = 1, rows = 1;
  double column_spacing = 0.0, row_spacing = 0.0;
  Vector extrusion{0, 0, 1};
  std::uint64_t line = 0;  // of its group 0, where it begins
};

// An entity drawn as point lists of its own, worked out in its own coordinates.
struct Curve {
  std::optional<std::string> layer{"0"};
  bool paper = false;
  Axes axes;                             // from its coordinates to its block's or the world's
  std::vector<std::vector<Point>> paths;  // none when its values describe no curve
  bool as_stored = false;                // its points are stored values: a LINE's, a POINT's
};

// The kinds asked for, a bit each in the program's order.
enum Kind : unsigned { kPolyline = 1, kLine = 2, kArc = 4, kCircle = 8, kEllipse = 16, kSpline = 32, kHatch = 64, kPoint = 128 };
inline constexpr unsigned kDefaultKinds = kPolyline | kLine | kArc | kCircle | kEllipse | kSpline;

using Member = std::variant<Shape, Insert, Curve>;

struct Block {
  std::optional<std::string> name;
  Vector base;
  std::uint64_t line = 0;
  std::vector<Member> members;
};

class Reader {
 public:
  Reader(std::string_view drawing, double step_degrees, std::uint64_t limit, unsigned kinds)
      : lines_(plain_dxf::detail::lines_of(drawing)), step_degrees_(step_degrees), limit_(limit), kinds_(kinds) {}

  World run() {
    split();
    gather();
    if (world_.failed) {
      world_.entity_line = 1;
      for (const Entity& e : entities_)
        if (e.type_line < world_.line) world_.entity_line = e.type_line;
    } else {
      draw();
    }
    return std::move(world_);
  }

 private:
  // 1. The lines taken as groups, gathered into entities, each tagged with its section; the
  // header's extents taken on the way, as the program takes them.

  void split() {
    for (std::size_t code_line = 0;; code_line += 2) {
      if (code_line == lines_.size()) {
        if (code_line == 0) fail(0, "a group code");
        break;
      }
      if (code_line == 0 && plain_dxf::detail::is(lines_[0], "AutoCAD Binary DXF")) {
        fail(0, "an ASCII drawing");
        break;
      }
      const std::optional<int> code =
          lines_[code_line].cut ? std::nullopt : plain_dxf::detail::integer(lines_[code_line].text);
      if (!code) {
        fail(code_line, "a group code");
        break;
      }
      if (code_line + 1 == lines_.size()) {
        fail(code_line + 1, "the value of group " + std::to_string(*code));
        break;
      }
      if (*code == 0 && is(code_line + 1, "EOF")) break;
      take(*code, code_line + 1);
    }
    end_variable();
  }

  void take(int code, std::size_t value_line) {
    if (code == 0) {
      end_variable();
      section_named_next_ = is(value_line, "SECTION");
      if (is(value_line, "ENDSEC")) enter(Section::none, value_line);
      entities_.push_back({value_line, section_, {}});
      return;
    }
    if (section_named_next_) {
      section_named_next_ = false;
      if (code == 2) {
        enter(is(value_line, "HEADER")     ? Section::header
              : is(value_line, "BLOCKS")   ? Section::blocks
              : is(value_line, "ENTITIES") ? Section::entities
                                           : Section::other,
              value_line);
        return;
      }
    }
    if (section_ == Section::header) take_header_group(code, value_line);
    if (!entities_.empty()) entities_.back().groups.push_back({code, value_line});
  }

  void enter(Section section, std::size_t line) {
    if (section_ == Section::blocks && section != Section::blocks && !blocks_ended_) blocks_ended_ = line;
    section_ = section;
  }

  void take_header_group(int code, std::size_t value_line) {
    if (code == 9) {
      end_variable();
      variable_ = is(value_line, "$EXTMIN") ? 4 : is(value_line, "$EXTMAX") ? 5 : 0;
      variable_line_ = value_line;
      return;
    }
    if (variable_ == 0) return;
    if (code == 10 && !corner_x_) corner_x_ = checked_number(value_line);
    if (code == 20 && !corner_y_) corner_y_ = checked_number(value_line);
  }

  void end_variable() {
    if (variable_ != 0 && corner_x_ && corner_y_) {
      extents_.push_back({variable_line_, {variable_, stored(*corner_x_), stored(*corner_y_)}});
      if (variable_ == 5) extents_.push_back({variable_line_, {6, {}, {}}});
    }
    variable_ = 0;
    corner_x_.reset();
    corner_y_.reset();
  }

  // 2. The entities read: polylines, INSERTs and blocks, their values checked.

  void gather() {
    Block* block = nullptr;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      const Entity& e = entities_[i];
      if (e.section != Section::blocks) block = nullptr;
      std::optional<Member> member;
      if (is(e.type_line, "POLYLINE")) {
        std::size_t end = i + 1;
        while (end < entities_.size() && is(entities_[end].type_line, "VERTEX")) ++end;
        if (kinds_ & kPolyline) member = polyline(i, end);
        i = end - 1;
      } else if (is(e.type_line, "LWPOLYLINE")) {
        if (kinds_ & kPolyline) member = lwpolyline(e);
      } else if (std::optional<Curve> c = curve(e)) {
        member = std::move(*c);
      } else if (is(e.type_line, "INSERT")) {
        member = insert(e);
      } else if (is(e.type_line, "BLOCK") && e.section == Section::blocks) {
        blocks_.push_back({name(e, 2, ""), {number(e, 10, 0), number(e, 20, 0), number(e, 30, 0)}, e.type_line + 1, {}});
        block = &blocks_.back();
      } else if (is(e.type_line, "ENDBLK")) {
        block = nullptr;
      }
      if (!member) continue;
      if (e.section == Section::entities)
        std::visit([&](const auto& m) { model_.push_back({e.type_line, m}); }, *member);
      if (block) block->members.push_back(std::move(*member));
    }
    for (const auto& [line, record] : extents_) model_.push_back({line, record});
    std::stable_sort(model_.begin(), model_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  Shape polyline(std::size_t first, std::size_t end) {
    const Entity& e = entities_[first];
    Shape shape = common(e);
    const int flags = integer(e, 70, 0);
    shape.mesh = (flags & (16 | 64)) != 0;
    shape.three_d = (flags & 8) != 0;
    shape.closed = (flags & 1) != 0;
    shape.elevation = number(e, 30, 0);
    if (shape.mesh) return shape;
    for (std::size_t i = first + 1; i < end; ++i) {
      const Entity& v = entities_[i];
      const Vertex vertex{number(v, 10, 0), number(v, 20, 0), number(v, 30, 0), number(v, 42, 0)};
      if ((integer(v, 70, 0) & 16) == 0) shape.vertices.push_back(vertex);
    }
    return shape;
  }

  // An LWPOLYLINE's groups in turn: each 10 begins a point, the 20 and 42 after it belong to it.
  Shape lwpolyline(const Entity& e) {
    Shape shape = common(e);
    shape.closed = (integer(e, 70, 0) & 1) != 0;
    shape.elevation = number(e, 38, 0);
    // Its layer and its space decide where its points go, so they must come before them.
    bool layer_seen = false, space_seen = false, y_waiting = false, bulge_seen = false;
    for (const Group& g : e.groups) {
      if (g.code == 67 && !space_seen && e.section == Section::entities) {
        space_seen = true;
        if (!shape.vertices.empty()) fail(g.line - 1, "the space before the points");
      } else if (g.code == 8 && !layer_seen) {
        layer_seen = true;
        if (!shape.vertices.empty()) fail(g.line - 1, "the layer before the points");
      } else if (g.code == 10) {
        shape.vertices.push_back({checked_number(g.line).value_or(0), 0, 0, 0});
        y_waiting = true;
        bulge_seen = false;
      } else if (g.code == 20 && y_waiting) {
        shape.vertices.back().y = checked_number(g.line).value_or(0);
        y_waiting = false;
      } else if (g.code == 42 && !shape.vertices.empty() && !bulge_seen) {
        shape.vertices.back().bulge = checked_number(g.line).value_or(0);
        bulge_seen = true;
      }
    }
    return shape;
  }

  // What POLYLINE and LWPOLYLINE hold alike: the layer, the space, the extrusion.
  Shape common(const Entity& e) {
    Shape shape;
    shape.layer = name(e, 8, "0");
    shape.paper = paper_space(e);
    shape.extrusion = {number(e, 210, 0), number(e, 220, 0), number(e, 230, 1)};
    return shape;
  }

  Insert insert(const Entity& e) {
    Insert in;
    in.block = name(e, 2, "");
    in.layer = name(e, 8, "0");
    in.paper = paper_space(e);
    in.point = {number(e, 10, 0), number(e, 20, 0), number(e, 30, 0)};
    in.scale = {number(e, 41, 1), number(e, 42, 1), number(e, 43, 1)};
    in.degrees = number(e, 50, 0);
    in.columns = integer(e, 70, 1);
    in.rows = integer(e, 71, 1);
    in.column_spacing = number(e, 44, 0);
    in.row_spacing = number(e, 45, 0);
    in.extrusion = {number(e, 210, 0), number(e, 220, 0), number(e, 230, 1)};
    in.line = e.type_line;
    return in;
  }

  // The curves of the kinds asked for; none for another entity.
  std::optional<Curve> curve(const Entity& e) {
    const auto kind = [&](const char* type, unsigned bit) { return (kinds_ & bit) != 0 && is(e.type_line, type); };
    if (!kind("LINE", kLine) && !kind("POINT", kPoint) && !kind("ARC", kArc) && !kind("CIRCLE", kCircle) &&
        !kind("ELLIPSE", kEllipse) && !kind("SPLINE", kSpline) && !kind("HATCH", kHatch))
      return std::nullopt;
    Curve c;
    c.layer = name(e, 8, "0");
    c.paper = paper_space(e);
    const bool spline_kind = is(e.type_line, "SPLINE") || is(e.type_line, "HATCH");
    // A SPLINE's 10/20/30 repeat, and its extrusion is no part of its points.
    const Vector a = spline_kind ? Vector{} : Vector{number(e, 10, 0), number(e, 20, 0), number(e, 30, 0)};
    const bool planar = is(e.type_line, "ARC") || is(e.type_line, "CIRCLE") || is(e.type_line, "ELLIPSE") ||
                        is(e.type_line, "HATCH");
    const Vector extrusion = planar ? Vector{number(e, 210, 0), number(e, 220, 0), number(e, 230, 1)} : Vector{0, 0, 1};
    if (kind("LINE", kLine)) {
      c.as_stored = true;
      c.paths.push_back({{stored(a.x), stored(a.y), stored(a.z)},
                         {stored(number(e, 11, 0)), stored(number(e, 21, 0)), stored(number(e, 31, 0))}});
    } else if (kind("POINT", kPoint)) {
      c.as_stored = true;
      c.paths.push_back({{stored(a.x), stored(a.y), stored(a.z)}});
    } else if (kind("ARC", kArc) || kind("CIRCLE", kCircle)) {
      const bool circle = is(e.type_line, "CIRCLE");
      const double r = number(e, 40, 0);
      c.axes = object_axes(extrusion);
      const double start = circle ? 0 : number(e, 50, 0);
      const double span = circle ? 360 : wrapped_span(start, number(e, 51, 0), 360);
      if (r > 0 && std::isfinite(r) && span != 0) {
        const long parts = circle ? std::max(3L, curve_parts(360, step_degrees_)) : curve_parts(span, step_degrees_);
        c.paths.push_back(circle_run(a.x, a.y, a.z, r, start, span, parts));
      }
    } else if (kind("ELLIPSE", kEllipse)) {
      const Vector major{number(e, 11, 0), number(e, 21, 0), number(e, 31, 0)};
      const double ratio = number(e, 40, 1);
      const double start = number(e, 41, 0);
      const double span = wrapped_span(start, number(e, 42, 2 * std::numbers::pi), 2 * std::numbers::pi);
      const Vector n = std::isfinite(std::hypot(extrusion.x, extrusion.y, extrusion.z)) &&
                               std::hypot(extrusion.x, extrusion.y, extrusion.z) > 0
                           ? unit(extrusion)
                           : Vector{0, 0, 1};
      const Vector m = cross(n, major);
      if (ratio > 0 && ratio <= 1 && span != 0) {
        const long parts = curve_parts(span * 180 / std::numbers::pi, step_degrees_ * ratio);
        c.paths.push_back(ellipse_run(a, major, {ratio * m.x, ratio * m.y, ratio * m.z}, start, span, parts));
      }
    } else if (is(e.type_line, "SPLINE")) {
      spline(e, c);
    } else {
      c.axes = object_axes(extrusion);
      hatch(e, c);
    }
    return c;
  }

  // A SPLINE's repeated groups in turn: each 10 (11) begins a control (fit) point, the 20 and 30
  // (21 and 31) after it belong to it.
  void spline(const Entity& e, Curve& c) {
    Nurbs n;
    n.degree = integer(e, 71, 0);
    n.closed = (integer(e, 70, 0) & 1) != 0;
    std::vector<Vector> fit;
    for (const Group& g : e.groups) {
      const auto value = [&] { return checked_number(g.line).value_or(0); };
      switch (g.code) {
        case 40: n.knots.push_back(value()); break;
        case 41: n.weights.push_back(value()); break;
        case 10: n.points.push_back({value(), 0, 0}); break;
        case 20: if (!n.points.empty()) n.points.back().y = value(); break;
        case 30: if (!n.points.empty()) n.points.back().z = value(); break;
        case 11: fit.push_back({value(), 0, 0}); break;
        case 21: if (!fit.empty()) fit.back().y = value(); break;
        case 31: if (!fit.empty()) fit.back().z = value(); break;
        default: break;
      }
    }
    if (n.points.empty() && !fit.empty()) {
      c.as_stored = true;
      std::vector<Point> points;
      for (const Vector& f : fit) points.push_back({stored(f.x), stored(f.y), stored(f.z)});
      c.paths.push_back(std::move(points));
      return;
    }
    if (n.weights.empty() || n.weights.size() < n.points.size()) n.weights.resize(n.points.size(), 1.0);
    if (describes_curve(n)) c.paths.push_back(nurbs_run(n, step_degrees_));
  }

  // A HATCH's boundary paths, from its group 91 up to its group 75, 76 or 98: each 92 begins a
  // path, in an edge path each 72 an edge; a polyline path's 10 begins a vertex.
  void hatch(const Entity& e, Curve& c) {
    struct Edge {
      int type = 1;
      double x = 0, y = 0, x2 = 0, y2 = 0, size = 0, start = 0, end = 0;
      bool ccw = true;
      Nurbs spline;
    };
    struct Path {
      bool polyline = false;
      std::vector<Vertex> vertices;
      std::vector<Edge> edges;
    };
    std::vector<Path> paths;
    bool in_paths = false;
    for (const Group& g : e.groups) {
      if (!in_paths) {
        in_paths = g.code == 91;
        continue;
      }
      if (g.code == 75 || g.code == 76 || g.code == 98) break;
      const auto value = [&] { return checked_number(g.line).value_or(0); };
      const auto whole = [&] { return plain_dxf::detail::integer(lines_[g.line].text).value_or(0); };
      if (g.code == 92) {
        paths.push_back({(whole() & 2) != 0, {}, {}});
        continue;
      }
      if (paths.empty()) continue;
      Path& p = paths.back();
      if (p.polyline) {
        if (g.code == 10) p.vertices.push_back({value(), 0, 0, 0});
        if (p.vertices.empty()) continue;
        if (g.code == 20) p.vertices.back().y = value();
        if (g.code == 42) p.vertices.back().bulge = value();
        continue;
      }
      if (g.code == 72) {
        p.edges.push_back({});
        p.edges.back().type = whole();
        continue;
      }
      if (p.edges.empty()) continue;
      Edge& edge = p.edges.back();
      if (edge.type == 4) {
        if (g.code == 94) edge.spline.degree = whole();
        if (g.code == 40) edge.spline.knots.push_back(value());
        if (g.code == 42) edge.spline.weights.push_back(value());
        if (g.code == 10) edge.spline.points.push_back({value(), 0, 0});
        if (g.code == 20 && !edge.spline.points.empty()) edge.spline.points.back().y = value();
        continue;
      }
      switch (g.code) {
        case 10: edge.x = value(); break;
        case 20: edge.y = value(); break;
        case 11: edge.x2 = value(); break;
        case 21: edge.y2 = value(); break;
        case 40: edge.size = value(); break;
        case 50: edge.start = value(); break;
        case 51: edge.end = value(); break;
        case 73: edge.ccw = whole() != 0; break;
        default: break;
      }
    }
    const double z = number(e, 30, 0);
    // A malformed edge drops the whole hatch.
    for (Path& p : paths) {
      for (Edge& edge : p.edges) {
        if (edge.type == 4 && edge.spline.weights.size() < edge.spline.points.size())
          edge.spline.weights.resize(edge.spline.points.size(), 1.0);
        const bool bad = (edge.type == 2 && !(edge.size >= 0 && std::isfinite(edge.size))) ||
                         (edge.type == 3 && !(edge.size > 0 && edge.size <= 1)) ||
                         (edge.type == 4 && !describes_curve(edge.spline)) || !std::isfinite(edge.start) ||
                         !std::isfinite(edge.end);
        if (bad) return;
      }
    }
    for (const Path& p : paths) {
      std::vector<Point> points;
      const auto at = [&](double x, double y) { return Point{stored(x), stored(y), stored(z)}; };
      if (p.polyline) {
        const std::vector<Vertex>& v = p.vertices;
        const auto arc = [&](const Vertex& from, const Vertex& to) {
          if (from.bulge == 0 || (from.x == to.x && from.y == to.y)) return;
          for (const Point& q : arc_inside(at(from.x, from.y), at(to.x, to.y), from.bulge,
                                           static_cast<long>(arc_parts(from.bulge, step_degrees_))))
            points.push_back(q);
        };
        for (std::size_t i = 0; i < v.size(); ++i) {
          points.push_back(at(v[i].x, v[i].y));
          if (i + 1 < v.size()) arc(v[i], v[i + 1]);
        }
        if (!v.empty() && !(v.back().x == v.front().x && v.back().y == v.front().y)) {
          arc(v.back(), v.front());
          points.push_back(at(v.front().x, v.front().y));
        }
        c.paths.push_back(std::move(points));
        continue;
      }
      const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
      for (const Edge& edge : p.edges) {
        std::vector<Point> run;
        const double sign = edge.ccw ? 1 : -1;
        if (edge.type == 2 && edge.size != 0 && wrapped_span(edge.start, edge.end, 360) != 0) {
          const double span = wrapped_span(edge.start, edge.end, 360);
          run = circle_run(edge.x, edge.y, z, edge.size, sign * edge.start, sign * span, curve_parts(span, step_degrees_));
        } else if (edge.type == 3 && wrapped_span(edge.start, edge.end, 360) != 0) {
          const auto parameter = [&](double degrees) {
            const double r = degrees * std::numbers::pi / 180;
            return std::atan2(std::sin(r) / edge.size, std::cos(r));
          };
          const double from = parameter(edge.start);
          const double turn = wrapped_span(edge.start, edge.end, 360) == 360
                                  ? 2 * std::numbers::pi
                                  : wrapped_span(from, parameter(edge.end), 2 * std::numbers::pi);
          run = ellipse_run({edge.x, edge.y, z}, {edge.x2, edge.y2, 0}, {-edge.size * edge.y2, edge.size * edge.x2, 0},
                            sign * from, sign * turn, curve_parts(turn * 180 / std::numbers::pi, step_degrees_ * edge.size));
        } else if (edge.type == 4) {
          run = nurbs_run(edge.spline, step_degrees_);
          for (Point& q : run) q.z = stored(z);
        } else if (edge.type != 2 && edge.type != 3) {
          run = {at(edge.x, edge.y), at(edge.x2, edge.y2)};
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
          if (i == 0 && !points.empty() && near(run[0].x.value, points.back().x.value) &&
              near(run[0].y.value, points.back().y.value))
            continue;
          points.push_back(run[i]);
        }
      }
      if (!points.empty()) {
        if (near(points.back().x.value, points.front().x.value) && near(points.back().y.value, points.front().y.value)) {
          points.back() = points.front();
        } else {
          points.push_back(points.front());
        }
      }
      c.paths.push_back(std::move(points));
    }
  }

  // 3. The model space drawn, INSERTs expanded.

  void draw() {
    for (const auto& entry : model_) {
      const auto& item = entry.second;
      if (world_.cycle || world_.too_big) return;
      if (const Record* extent = std::get_if<Record>(&item)) {
        world_.items.push_back({*extent, {}});
      } else if (const Shape* shape = std::get_if<Shape>(&item)) {
        if (!shape->paper) draw_shape(*shape, "0");
      } else if (const Curve* c = std::get_if<Curve>(&item)) {
        if (!c->paper) draw_curve(*c, "0");
      } else if (const Insert& in = std::get<Insert>(item); !in.paper) {
        model_line_ = in.line;
        if (!blocks_ended_ || *blocks_ended_ > in.line) {
          // One pass cannot place it where it stands: the program holds it until the blocks
          // are read, which the rules do not settle.
          for (const Block& b : blocks_)
            if (b.name && in.block && *b.name == *in.block) return settle("an INSERT before the BLOCKS section");
        }
        place(in, "0");
      }
    }
  }

  // The layer a polyline or INSERT is drawn on: its own, unless it is "0" inside a block.
  static std::optional<std::string> layer_of(const std::optional<std::string>& own,
                                             const std::optional<std::string>& outer) {
    return own && *own == "0" ? outer : own;
  }

  void draw_shape(const Shape& shape, const std::optional<std::string>& outer) {
    if (shape.mesh) return;
    Drawn drawn{layer_of(shape.layer, outer), {}};
    const Axes axes = shape.three_d ? Axes{} : object_axes(shape.extrusion);
    const auto at = [&](const Vertex& v) {
      return Point{stored(v.x), stored(v.y), stored(shape.three_d ? v.z : shape.elevation)};
    };
    const auto write = [&](const Point& object, bool on_arc) {
      if (!spend(1)) return;
      Point p = to_outer(axes, object);
      for (auto cell = cells_.rbegin(); cell != cells_.rend(); ++cell) p = plain_world::place(*cell, p);
      const bool as_stored = !on_arc && axes.identity && cells_.empty();
      drawn.vertices.push_back({drawn.vertices.empty() ? 1 : 0, p.x, p.y, as_stored});
    };
    const auto segment = [&](const Vertex& from, const Vertex& to) {
      if (shape.three_d || from.bulge == 0) return;
      if (!std::isfinite(from.bulge)) return settle("a bulge that is not a finite number");
      if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return settle("an arc to or from a point that is not finite");
      // An arc between two vertices at the same place has all its points there: the rules
      // would write them, the program writes none.
      if (from.x == to.x && from.y == to.y) return settle("an arc between two vertices at the same place");
      const double parts = arc_parts(from.bulge, step_degrees_);
      if (parts > static_cast<double>(limit_) || !spend(static_cast<std::uint64_t>(parts))) {
        world_.too_big = true;
        return;
      }
      for (const Point& p : arc_inside(at(from), at(to), from.bulge, static_cast<long>(parts))) write(p, true);
    };
    const std::vector<Vertex>& v = shape.vertices;
    for (std::size_t i = 0; i < v.size(); ++i) {
      write(at(v[i]), false);
      if (i + 1 < v.size()) segment(v[i], v[i + 1]);
    }
    if (shape.closed && !v.empty() && !(v.back().x == v.front().x && v.back().y == v.front().y)) {
      segment(v.back(), v.front());
      write(at(v.front()), false);
    }
    if (!drawn.layer) settle("a polyline on a layer line too long to keep");
    world_.items.push_back({{7, {}, {}, true}, std::move(drawn)});
  }

  void draw_curve(const Curve& c, const std::optional<std::string>& outer) {
    for (const std::vector<Point>& path : c.paths) {
      Drawn drawn{layer_of(c.layer, outer), {}};
      for (const Point& object : path) {
        if (!spend(1)) return;
        Point p = to_outer(c.axes, object);
        for (auto cell = cells_.rbegin(); cell != cells_.rend(); ++cell) p = plain_world::place(*cell, p);
        const bool as_stored = c.as_stored && c.axes.identity && cells_.empty();
        drawn.vertices.push_back({drawn.vertices.empty() ? 1 : 0, p.x, p.y, as_stored});
      }
      if (!drawn.layer) settle("a curve on a layer line too long to keep");
      world_.items.push_back({{7, {}, {}, true}, std::move(drawn)});
    }
  }

  void place(const Insert& in, const std::optional<std::string>& outer) {
    if (!in.block) return settle("an INSERT whose block name is too long to keep");
    const Block* block = defined(*in.block);
    if (!block) {
      world_.undefined.emplace_back(*in.block, in.line);
      return;
    }
    if (std::find(placing_.begin(), placing_.end(), *in.block) != placing_.end()) {
      world_.cycle = true;
      world_.cycle_block = *in.block;
      world_.cycle_line = model_line_;
      return;
    }
    if (placing_.size() == World::kDeepest) {
      world_.too_big = true;
      return;
    }
    const std::optional<std::string> layer = layer_of(in.layer, outer);
    const Axes axes = object_axes(in.extrusion);
    const int columns = in.column_spacing == 0 ? 1 : std::max(in.columns, 1);
    const int rows = in.row_spacing == 0 ? 1 : std::max(in.rows, 1);
    placing_.push_back(*in.block);
    for (int row = 0; row < rows && !world_.cycle && !world_.too_big; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (world_.cycle || !spend(1)) break;
        cells_.push_back({block->base, in.scale, column * in.column_spacing, row * in.row_spacing, in.degrees,
                          in.point, axes});
        for (const Member& member : block->members) {
          if (world_.cycle || world_.too_big) break;
          if (const Shape* shape = std::get_if<Shape>(&member)) {
            draw_shape(*shape, layer);
          } else if (const Curve* c = std::get_if<Curve>(&member)) {
            draw_curve(*c, layer);
          } else {
            place(std::get<Insert>(member), layer);
          }
        }
        cells_.pop_back();
      }
    }
    placing_.pop_back();
  }

  // The first block of that name defined before the INSERT of the model space being placed:
  // the program reads the drawing once, so a BLOCKS section after it comes too late.
  const Block* defined(const std::string& block) const {
    for (const Block& b : blocks_)
      if (b.name && *b.name == block && b.line < model_line_) return &b;
    return nullptr;
  }

  bool spend(std::uint64_t work) {
    spent_ += work;
    if (spent_ > limit_) world_.too_big = true;
    return !world_.too_big;
  }

  void settle(const std::string& what) {
    if (world_.unsettled.empty()) world_.unsettled = what;
  }

  // Values.

  bool is(std::size_t line, const char* word) const { return plain_dxf::detail::is(lines_[line], word); }

  std::optional<std::size_t> first(const Entity& e, int code) const {
    for (const Group& g : e.groups)
      if (g.code == code) return g.line;
    return std::nullopt;
  }

  /// The value of e's first group of code as a name, otherwise when there is none; none when
  /// its line is too long to be kept.
  std::optional<std::string> name(const Entity& e, int code, const char* otherwise) const {
    const std::optional<std::size_t> line = first(e, code);
    if (!line) return otherwise;
    if (lines_[*line].cut) return std::nullopt;
    return lines_[*line].text;
  }

  /// Whether e lies in paper space: group 67 other than 0, which counts in the ENTITIES section only.
  bool paper_space(const Entity& e) { return e.section == Section::entities && integer(e, 67, 0) != 0; }

  double number(const Entity& e, int code, double otherwise) {
    const std::optional<std::size_t> line = first(e, code);
    return line ? checked_number(*line).value_or(otherwise) : otherwise;
  }

  int integer(const Entity& e, int code, int otherwise) {
    const std::optional<std::size_t> line = first(e, code);
    if (!line) return otherwise;
    const std::optional<int> value =
        lines_[*line].cut ? std::nullopt : plain_dxf::detail::integer(lines_[*line].text);
    if (!value) fail(*line, "an integer");
    return value.value_or(otherwise);
  }

  std::optional<double> checked_number(std::size_t line) {
    const std::optional<double> value = plain_dxf::detail::number(lines_[line]);
    if (!value) fail(line, "a number");
    return value;
  }

  /// The drawing is wrong at the line of index `line`; the first such line counts.
  void fail(std::size_t line, std::string expected) {
    if (world_.failed && world_.line <= line + 1) return;
    world_.failed = true;
    world_.line = line + 1;
    world_.expected = std::move(expected);
  }

  const std::vector<Line> lines_;
  const double step_degrees_;
  const std::uint64_t limit_;
  const unsigned kinds_;
  World world_;

  std::vector<Entity> entities_;
  Section section_ = Section::none;
  bool section_named_next_ = false;
  int variable_ = 0;  // the record that the header variable gives: 4, 5, or 0 for none
  std::size_t variable_line_ = 0;
  std::optional<double> corner_x_, corner_y_;
  std::vector<std::pair<std::size_t, Record>> extents_;
  std::optional<std::size_t> blocks_ended_;  // the line where the first BLOCKS section ended

  std::vector<Block> blocks_;
  // What the model space holds, by the line it stands on.
  std::vector<std::pair<std::size_t, std::variant<Record, Shape, Insert, Curve>>> model_;

  std::uint64_t model_line_ = 0;     // the line of the model space's INSERT being placed
  std::vector<std::string> placing_;  // the blocks being placed, outermost first
  std::vector<Placement> cells_;      // their cells, outermost first
  std::uint64_t spent_ = 0;
};

}  // namespace detail

/// What the drawing shows in model space of the kinds asked for, arcs drawn in steps of
/// step_degrees, the expansion cut after limit records and placements.
inline World read(std::string_view drawing, double step_degrees = 4, std::uint64_t limit = 50'000'000,
                  unsigned kinds = detail::kDefaultKinds) {
  return detail::Reader(drawing, step_degrees, limit, kinds).run();
}

}  // namespace plain_world
