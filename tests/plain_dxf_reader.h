// A plain, slow reading of an ASCII DXF drawing, written for the tests apart from the program:
// the whole drawing in one string, split into lines, each group taken in turn by the rules of
// the entity reader, numbers checked by their grammar and converted with strtod, values
// printed with snprintf. The entity reader's tests and its fuzzer hold the program to it.
#pragma once

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plain_dxf {

struct Reading {
  std::string records;  // the point-list file's bytes for the chosen layer
  bool failed = false;
  std::uint64_t line = 0;  // where the reading stopped on an error, from 1
  std::string expected;    // what that line should have held
  // The layers of the polylines that began (meshes do not), each once, in file order.
  std::vector<std::string> polyline_layers;
};

namespace detail {

// A value line longer than this, its carriage return included, is cut and stands for nothing.
constexpr std::size_t kLongestLine = 4096;

struct Line {
  std::string text;  // without the spaces, tabs and carriage returns around it
  bool cut;
};

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline std::vector<Line> lines_of(std::string_view drawing) {
  drawing = drawing.substr(0, drawing.find('\x1A'));
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < drawing.size()) {
    std::size_t end = drawing.find('\n', start);
    if (end == std::string_view::npos) end = drawing.size();
    std::string_view text = drawing.substr(start, end - start);
    const bool cut = text.size() > kLongestLine;
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    lines.push_back({std::string(text), cut});
    start = end + 1;
  }
  return lines;
}

inline bool is(const Line& line, const char* word) { return !line.cut && line.text == word; }

inline std::optional<int> integer(const std::string& text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i)
    if (!is_digit(text[i])) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

inline std::optional<double> number(const Line& line) {
  if (line.cut) return std::nullopt;
  const std::string& t = line.text;
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (t == "+INF") return infinity;
  if (t == "-INF") return -infinity;
  if (t == "+NAN") return std::copysign(nan, 1.0);
  if (t == "-NAN") return std::copysign(nan, -1.0);
  std::size_t i = 0;
  auto skip_digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = skip_digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    digits += skip_digits();
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (skip_digits() == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

inline std::string value_text(double value) {
  if (std::isinf(value)) return value < 0 ? "-INF" : "+INF";
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "+NAN";
  char text[400];
  std::snprintf(text, sizeof text, "%.6f", value);
  return std::string(text) == "-0.000000" ? "0.000000" : text;
}

// The drawing taken group by group; every rule acts on the group it is about.
class Reader {
 public:
  Reader(std::string_view drawing, std::string_view chosen) : lines_(lines_of(drawing)), chosen_(chosen) {}

  Reading run() {
    for (std::size_t code_line = 0;; code_line += 2) {
      if (code_line == lines_.size()) {
        if (code_line == 0) fail(1, "a group code");
        end_groups();
        break;
      }
      if (code_line == 0 && is(lines_[0], "AutoCAD Binary DXF")) {
        fail(1, "an ASCII drawing");
        break;
      }
      const std::optional<int> code =
          lines_[code_line].cut ? std::nullopt : integer(lines_[code_line].text);
      if (!code) {
        fail(code_line + 1, "a group code");
        break;
      }
      if (code_line + 1 == lines_.size()) {
        fail(code_line + 2, "the value of group " + std::to_string(*code));
        break;
      }
      if (*code == 0 && is(lines_[code_line + 1], "EOF")) {
        end_groups();
        break;
      }
      if (!take(*code, code_line + 1)) break;
    }
    return reading_;
  }

 private:
  enum class Entity { other, polyline, vertex, lwpolyline };
  enum class Chain { none, skipped, unwanted, wanted };  // the vertices after a POLYLINE

  // The group of code whose value is lines_[value_line]; false after an error.
  bool take(int code, std::size_t value_line) {
    const Line& value = lines_[value_line];
    if (code == 0) {
      end_groups();
      start_entity(value);
      return true;
    }
    if (after_section_ && code == 2) in_header_ = is(value, "HEADER");
    after_section_ = false;
    if (in_header_ && !take_header_group(code, value_line)) return false;
    return take_entity_group(code, value_line);
  }

  bool take_header_group(int code, std::size_t value_line) {
    if (code == 9) {
      end_variable();
      variable_ = is(lines_[value_line], "$EXTMIN") ? 4 : is(lines_[value_line], "$EXTMAX") ? 5 : 0;
      return true;
    }
    if (variable_ == 0) return true;
    if (code == 10 && !corner_x_) return read_number(value_line, corner_x_);
    if (code == 20 && !corner_y_) return read_number(value_line, corner_y_);
    return true;
  }

  bool take_entity_group(int code, std::size_t value_line) {
    const Line& value = lines_[value_line];
    if (code == 8 && !layer_) {
      if (entity_ == Entity::lwpolyline && lw_begun_) {
        fail(value_line, "the layer before the points");
        return false;
      }
      layer_ = value;
      return true;
    }
    switch (entity_) {
      case Entity::polyline:
        if (code == 70 && !flags_) return read_integer(value_line, flags_);
        return true;
      case Entity::vertex:
        if (chain_ != Chain::wanted) return true;
        if (code == 10 && !x_) return read_number(value_line, x_);
        if (code == 20 && !y_) return read_number(value_line, y_);
        if (code == 70 && !flags_) return read_integer(value_line, flags_);
        return true;
      case Entity::lwpolyline:
        if (code == 10) {
          if (!lw_begun_) {
            lw_begun_ = true;
            lw_wanted_ = begin_polyline();
          }
          if (!lw_wanted_) return true;
          end_point();
          return read_number(value_line, x_);
        }
        if (code == 20 && x_) {
          if (!read_number(value_line, y_)) return false;
          end_point();
        }
        return true;
      case Entity::other:
        return true;
    }
    return true;
  }

  // A group 0 or the drawing's end: the header variable and the entity end.
  void end_groups() {
    end_variable();
    switch (entity_) {
      case Entity::polyline:
        if (flags_.value_or(0) & (16 | 64)) {
          chain_ = Chain::skipped;
        } else {
          chain_ = begin_polyline() ? Chain::wanted : Chain::unwanted;
        }
        break;
      case Entity::vertex:
        if (chain_ == Chain::wanted && !(flags_.value_or(0) & 16)) vertex(x_.value_or(0.0), y_.value_or(0.0));
        break;
      case Entity::lwpolyline:
        if (!lw_begun_) begin_polyline();
        end_point();
        break;
      case Entity::other:
        break;
    }
  }

  void start_entity(const Line& type) {
    after_section_ = is(type, "SECTION");
    if (is(type, "ENDSEC")) in_header_ = false;
    layer_.reset();
    flags_.reset();
    x_.reset();
    y_.reset();
    lw_begun_ = lw_wanted_ = false;
    if (is(type, "VERTEX") && chain_ != Chain::none) {
      entity_ = Entity::vertex;
      return;
    }
    chain_ = Chain::none;
    entity_ = is(type, "POLYLINE") ? Entity::polyline : is(type, "LWPOLYLINE") ? Entity::lwpolyline : Entity::other;
  }

  void end_variable() {
    if (variable_ != 0 && corner_x_ && corner_y_) {
      record(variable_, *corner_x_, *corner_y_);
      if (variable_ == 5) record(6, 0.0, 0.0);
    }
    variable_ = 0;
    corner_x_.reset();
    corner_y_.reset();
  }

  // An LWPOLYLINE's point whose x was read gives its vertex, with y or 0.
  void end_point() {
    if (x_ && lw_wanted_) vertex(*x_, y_.value_or(0.0));
    x_.reset();
    y_.reset();
  }

  // A polyline begins on the entity's layer; true when it is the chosen one. A cut layer name
  // is no layer code: neither listed nor chosen.
  bool begin_polyline() {
    if (layer_ && layer_->cut) return false;
    const std::string layer = layer_ ? layer_->text : "0";
    bool listed = false;
    for (const std::string& known : reading_.polyline_layers) listed |= known == layer;
    if (!listed) reading_.polyline_layers.push_back(layer);
    if (layer != chosen_) return false;
    record(7, 0.0, 0.0);
    first_vertex_ = true;
    return true;
  }

  void vertex(double x, double y) {
    record(first_vertex_ ? 1 : 0, x, y);
    first_vertex_ = false;
  }

  void record(int code, double x, double y) {
    reading_.records += std::to_string(code) + "\t" + value_text(x) + "\t" + value_text(y) + "\r\n";
  }

  bool read_number(std::size_t value_line, std::optional<double>& value) {
    value = number(lines_[value_line]);
    if (!value) fail(value_line + 1, "a number");
    return value.has_value();
  }

  bool read_integer(std::size_t value_line, std::optional<int>& value) {
    value = lines_[value_line].cut ? std::nullopt : integer(lines_[value_line].text);
    if (!value) fail(value_line + 1, "an integer");
    return value.has_value();
  }

  void fail(std::uint64_t line, std::string expected) {
    reading_.failed = true;
    reading_.line = line;
    reading_.expected = std::move(expected);
  }

  const std::vector<Line> lines_;
  const std::string_view chosen_;
  Reading reading_;

  bool after_section_ = false;
  bool in_header_ = false;
  int variable_ = 0;  // the record that the header variable gives: 4, 5, or 0 for none
  std::optional<double> corner_x_, corner_y_;

  Entity entity_ = Entity::other;
  Chain chain_ = Chain::none;
  std::optional<Line> layer_;
  std::optional<int> flags_;
  std::optional<double> x_, y_;
  bool lw_begun_ = false, lw_wanted_ = false;
  bool first_vertex_ = false;
};

}  // namespace detail

/// The records that the drawing gives for layer, and where the reading failed.
inline Reading read(std::string_view drawing, std::string_view layer) {
  return detail::Reader(drawing, layer).run();
}

/// The layers that hold polylines the reader writes (POLYLINE other than meshes, LWPOLYLINE).
inline std::vector<std::string> polyline_layers(std::string_view drawing) {
  return read(drawing, {}).polyline_layers;
}

}  // namespace plain_dxf
