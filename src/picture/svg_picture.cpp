#include "picture/svg_picture.h"

#include <charconv>
#include <cmath>

#include "picture/picture_number.h"
#include "picture/xml_text.h"
#include "records/record_codes.h"

namespace polydump {
namespace {

// Points closer than a tenth of a pixel of the view are left out; numbers are written to a
// hundredth of one, so that rounding never shows.
constexpr double kThinFraction = 0.1 / SvgPicture::kViewPixels;
constexpr double kGridFraction = 0.01 / SvgPicture::kViewPixels;
// Points farther from the first thing drawn are left out: with them the groups' scales, which
// renderers hold in single precision, would fall below its range.
constexpr double kFarthest = 1e30;
// A unit is chosen so that what was drawn spans kUnitsChosen of them at most and more than
// half that, and is changed when it spans more than kMostUnits.
constexpr double kUnitsChosen = 2048;
constexpr double kMostUnits = 4096;
// The smallest scale a group is given: its lines are then within a pixel of the origin, as
// at their own, still smaller, scale; single precision holds it.
constexpr double kSmallestScale = 1e-30;
// Written into the start tag of each group, the scale in the room of the widest double.
constexpr std::string_view kGroupStart = "<g transform=\"scale(";
// The view leaves this part of its longer side free around what it shows, so that the
// strokes at the edge are whole.
constexpr double kMarginFraction = 0.02;

// The longest shortest form of a double, as in "-2.2250738585072014e-308".
constexpr std::size_t kMaxShortestChars = 24;
// The longest count, 2^64 - 1.
constexpr std::size_t kMaxCountChars = 20;

void append_shortest(std::string& out, double value, bool widest) {
  char text[kMaxShortestChars];
  char* const end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(widest ? std::string(kMaxShortestChars, '9') : std::string(text, end));
}

// A count; the widest there is when widest.
void append_number(std::string& out, std::uint64_t count, bool widest) {
  char text[kMaxCountChars];
  char* const end = std::to_chars(text, text + sizeof text, count).ptr;
  out.append(widest ? std::string(kMaxCountChars, '9') : std::string(text, end));
}

// "1 polyline", "2 polylines"; the widest count and word when widest.
void append_count(std::string& out, std::uint64_t count, std::string_view word, bool widest) {
  append_number(out, count, widest);
  out += ' ';
  out += word;
  if (count != 1 || widest) out += 's';
}

}  // namespace

void SvgPicture::Box::add(double x, double y) {
  if (empty) {
    left = right = x;
    top = bottom = y;
    empty = false;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::min(top, y);
  bottom = std::max(bottom, y);
}

bool SvgPicture::create(const char* path, std::string_view source, std::string_view layer) {
  if (!out_.create(path)) return false;
  start(source, layer);
  return true;
}

void SvgPicture::attach(int fd, std::string_view source, std::string_view layer) {
  out_.attach(fd);
  start(source, layer);
}

void SvgPicture::start(std::string_view source, std::string_view layer) {
  title_source_.clear();
  append_xml_text(title_source_, source);
  if (!layer.empty()) {
    title_source_ += ", layer ";
    append_xml_text(title_source_, layer);
  }
  has_origin_ = has_lower_ = in_polyline_ = element_open_ = false;
  box_ = {};
  unit_ = 1;
  unit_chosen_ = group_open_ = false;
  groups_ = 0;
  size_ = 0;
  decimals_ = decimals_for(0);
  thin_squared_ = 0;
  counts_ = {};
  reserved_ = header(true).size();
  put(std::string(reserved_, ' '));
}

void SvgPicture::record(int code, double first, double second) {
  const bool finite = std::isfinite(first) && std::isfinite(second);
  switch (code) {
    case kRecordPolyline:
      end_run();
      ++counts_.polylines;
      break;
    case kRecordFirstVertex:
    case kRecordVertex:
      vertex(first, second);
      break;
    case kRecordLowerCorner:
      has_lower_ = finite;
      lower_x_ = first;
      lower_y_ = second;
      if (!finite) ++counts_.left_out;
      break;
    case kRecordUpperCorner:
      if (!finite) {
        ++counts_.left_out;
      } else if (has_lower_) {
        frame(lower_x_, lower_y_, first, second);
      }
      has_lower_ = false;
      break;
    default:  // the altitudes of record 6 are not drawn
      break;
  }
}

bool SvgPicture::place(double x, double y, double& u, double& v) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  if (!has_origin_) {
    origin_x_ = x;
    origin_y_ = y;
    has_origin_ = true;
  }
  u = x - origin_x_;
  v = origin_y_ - y;
  return std::fabs(u) <= kFarthest && std::fabs(v) <= kFarthest;
}

void SvgPicture::extend(double u, double v) {
  const double span = box_.span();
  box_.add(u, v);
  const double grown = box_.span();
  if (grown == span) return;
  if ((!unit_chosen_ || grown / unit_ > kMostUnits) && groups_ < kMostGroups) {
    int exponent = 0;
    std::frexp(grown / kUnitsChosen, &exponent);
    change_unit(std::ldexp(1.0, exponent));
  }
  decimals_ = decimals_for(grown / unit_ * kGridFraction);
  const double thin = grown * kThinFraction;
  thin_squared_ = thin * thin;
}

void SvgPicture::change_unit(double unit) {
  end_path_element();
  if (group_open_) put("</g>\n");
  group_open_ = false;
  unit_ = unit;
  unit_chosen_ = true;
}

void SvgPicture::open_group() {
  if (group_open_) return;
  put(kGroupStart);
  group_[groups_++] = {size_, unit_};
  put(std::string(kMaxShortestChars, ' '));
  put(")\">\n");
  group_open_ = true;
}

void SvgPicture::vertex(double x, double y) {
  ++counts_.points;
  double u = 0, v = 0;
  if (!place(x, y, u, v)) {
    ++counts_.left_out;
    end_run();
    return;
  }
  extend(u, v);
  if (!in_polyline_) {
    // The path element waits for the run's first move, or its end, which draws a dot.
    pen_u_ = u;
    pen_v_ = v;
    in_polyline_ = true;
    run_segments_ = 0;
    ++counts_.drawn;
    return;
  }
  const double du = u - pen_u_, dv = v - pen_v_;
  if (du * du + dv * dv <= thin_squared_) return;
  if (!element_open_) {
    // The run's first move, or the line going on after a frame or in a group of another unit.
    open_group();
    put("<path d=\"M");
    pen_u_ = put_number(pen_u_, false);
    pen_v_ = put_number(pen_v_, true);
    element_open_ = true;
    segments_ = 0;
  }
  if (segments_ == 0) put("l");
  pen_u_ += put_number(u - pen_u_, segments_ != 0);
  pen_v_ += put_number(v - pen_v_, true);
  ++segments_;
  ++run_segments_;
  ++counts_.drawn;
}

void SvgPicture::frame(double lower_x, double lower_y, double upper_x, double upper_y) {
  // Corners the wrong way round say that the drawing has no extents, as an empty one's do.
  if (lower_x > upper_x || lower_y > upper_y) return;
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!place(lower_x, lower_y, left, bottom) || !place(upper_x, upper_y, right, top)) {
    ++counts_.left_out;
    return;
  }
  extend(left, top);
  extend(right, bottom);
  end_path_element();
  open_group();
  put("<rect x=\"");
  put_number(left, false);
  put("\" y=\"");
  put_number(top, false);
  put("\" width=\"");
  put_number(right - left, false);
  put("\" height=\"");
  put_number(bottom - top, false);
  put("\" stroke=\"#999\" stroke-width=\"1\"/>\n");
}

void SvgPicture::end_path_element() {
  if (!element_open_) return;
  put("\"/>\n");
  element_open_ = false;
}

void SvgPicture::end_run() {
  if (in_polyline_ && run_segments_ == 0) {
    // A run drawn as one point: a move of nothing, which round caps show as a dot.
    open_group();
    put("<path d=\"M");
    put_number(pen_u_, false);
    put_number(pen_v_, true);
    put("l0 0");
    element_open_ = true;
  }
  end_path_element();
  in_polyline_ = false;
}

double SvgPicture::put_number(double value, bool separate) {
  char text[kMaxPictureNumberChars + 1];
  char* const start = text + 1;
  const PictureNumber number = write_picture_number(value / unit_, decimals_, start);
  // SVG path data needs no separator before a minus sign.
  const bool space = separate && *start != '-';
  if (space) text[0] = ' ';
  put(std::string_view(space ? text : start, static_cast<std::size_t>(number.end - (space ? text : start))));
  return number.written * unit_;
}

double SvgPicture::view_unit() const { return box_.span() > 0 ? box_.span() / kViewPixels : 1; }

std::string SvgPicture::header(bool for_reserve) const {
  // The view box: what was drawn with a margin around it, 2000 units along its longer side
  // and the margins; one unit wide when nothing or a single point was drawn.
  const double unit = view_unit();
  const double span = box_.span() > 0 ? kViewPixels : 1;
  const double margin = span * kMarginFraction;
  const double view[4] = {box_.left / unit - margin, box_.top / unit - margin,
                          (box_.right - box_.left) / unit + 2 * margin, (box_.bottom - box_.top) / unit + 2 * margin};
  std::string numbers[4];
  for (int i = 0; i < 4; ++i) append_shortest(numbers[i], view[i], for_reserve);

  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
  text += numbers[0] + ' ' + numbers[1] + ' ' + numbers[2] + ' ' + numbers[3];
  text += "\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n<title>";
  text += title_source_;
  text += ": ";
  append_count(text, counts_.polylines, "polyline", for_reserve);
  text += ", ";
  append_count(text, counts_.points, "point", for_reserve);
  text += " (";
  append_number(text, counts_.drawn, for_reserve);
  text += " drawn)";
  if (counts_.left_out > 0 || for_reserve) {
    text += "; ";
    append_count(text, counts_.left_out, "record", for_reserve);
    text += " left out, with a value not finite or out of range";
  }
  text += "</title>\n<style>path,rect{vector-effect:non-scaling-stroke}</style>\n";
  // A white ground, so that the picture looks the same on any page.
  text += "<rect x=\"" + numbers[0] + "\" y=\"" + numbers[1] + "\" width=\"" + numbers[2] + "\" height=\"" +
          numbers[3] + "\" fill=\"#fff\"/>\n";
  text += "<g stroke=\"#1b4f9c\" stroke-width=\"1.5\">\n";
  return text;
}

bool SvgPicture::close() {
  if (!out_.is_open()) return false;
  end_run();
  if (group_open_) put("</g>\n");
  put("</g>\n</svg>\n");
  // The header in its reserved place, spaces filling the rest of it before its last line end.
  std::string text = header(false);
  text.insert(text.size() - 1, reserved_ - text.size(), ' ');
  out_.write_at(0, text);
  // Each group's scale from its unit to the view's, in its room, spaces after it.
  for (std::size_t i = 0; i < groups_; ++i) {
    std::string scale;
    append_shortest(scale, std::max(group_[i].unit / view_unit(), kSmallestScale), false);
    scale.resize(kMaxShortestChars, ' ');
    out_.write_at(group_[i].scale_at, scale);
  }
  return out_.close();
}

}  // namespace polydump
