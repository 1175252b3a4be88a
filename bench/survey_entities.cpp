// The entities of the benchmark's survey drawings.
#include "survey_entities.h"

#include <string>
#include <string_view>

namespace polydump::bench {

namespace {

// The longest polyline leg, and the longest line, along each axis: 20 m and 50 m.
constexpr std::int64_t kLegStep = 20 * kMicro;
constexpr std::int64_t kLineStep = 50 * kMicro;

// Survey points carry 7 to 12 significant digits: eastings 6 integer digits and 1 to 6
// decimals, northings 7 integer digits and 1 to 5 decimals. A point's groups are 10 and 20,
// or 11 and 21 for a line's end.
void point(DrawingWriter& d, Random& random, std::int64_t easting, std::int64_t northing, int code = 10) {
  d.coordinate(code, easting, static_cast<int>(random.between(1, 6)));
  d.coordinate(code + 10, northing, static_cast<int>(random.between(1, 5)));
}

// A depth or height in centimetres, as "-12.35" or "4.20".
std::string elevation(Random& random) {
  const std::int64_t centimetres = random.between(-2500, 4850);
  const std::int64_t size = centimetres < 0 ? -centimetres : centimetres;
  std::string text = centimetres < 0 ? "-" : "";
  text += std::to_string(size / 100) + "." + std::to_string(100 + size % 100).substr(1);
  return text;
}

// A polyline's course: a start anywhere in the area, then legs of up to 20 m along each axis.
class Course {
 public:
  explicit Course(Random& random)
      : random_(random),
        easting_(kMinEasting + random.between(0, kAreaSide)),
        northing_(kMinNorthing + random.between(0, kAreaSide)) {}

  /// The point reached, as groups 10 and 20 (or code and code + 10).
  void point(DrawingWriter& d, int code = 10) { bench::point(d, random_, easting_, northing_, code); }
  void step() {
    easting_ += random_.between(-kLegStep, kLegStep);
    northing_ += random_.between(-kLegStep, kLegStep);
  }

 private:
  Random& random_;
  std::int64_t easting_;
  std::int64_t northing_;
};

// A shore's gentle course, which a spline's control points follow: legs of 5 to 28 m, each
// turned from the one before by at most some 6 degrees either way, so that a spline is cut into
// 1.7 points a control point, as on the real drawings (1.6). The turns are rotations by Pythagorean
// triples, in integers, so that every machine writes the same drawing.
class GentleCourse {
 public:
  explicit GentleCourse(Random& random)
      : random_(random),
        easting_(kMinEasting + random.between(0, kAreaSide)),
        northing_(kMinNorthing + random.between(0, kAreaSide)),
        east_(random.between(kLegStep / 4, kLegStep) * (random.between(0, 1) == 0 ? 1 : -1)),
        north_(random.between(-kLegStep, kLegStep)) {}

  void point(DrawingWriter& d) { bench::point(d, random_, easting_, northing_); }
  void step() {
    struct Turn {
      std::int64_t cosine, sine, length;
    };
    // 0, 1.9, 2.9, 3.8 and 5.7 degrees.
    static constexpr Turn kTurns[] = {{1, 0, 1}, {3599, 120, 3601}, {1599, 80, 1601}, {899, 60, 901}, {399, 40, 401}};
    const Turn& turn = kTurns[random_.between(0, 4)];
    const std::int64_t sine = random_.between(0, 1) == 0 ? turn.sine : -turn.sine;
    const std::int64_t east = (east_ * turn.cosine - north_ * sine) / turn.length;
    north_ = (east_ * sine + north_ * turn.cosine) / turn.length;
    east_ = east;
    easting_ += east_;
    northing_ += north_;
  }

 private:
  Random& random_;
  std::int64_t easting_;
  std::int64_t northing_;
  std::int64_t east_;  // the last leg
  std::int64_t north_;
};

// The bulge of an arc segment is the tangent of a quarter of its angle: arcs of 30 to 180
// degrees, with the digits AutoCAD writes.
constexpr const char* kBulges[] = {"0.1316524975873958", "0.198912367379658", "0.2679491924311227",
                                   "0.4142135623730951", "0.5773502691896257", "1.0"};

// A bulge of either sign: the arc turns either way.
void bulge(DrawingWriter& d, Random& random) {
  const std::string sign = random.between(0, 1) == 0 ? "-" : "";
  d.group(42, sign + kBulges[random.between(0, 5)]);
}

void heavy_polyline(DrawingWriter& d, Random& random, const char* layer) {
  const bool r12 = d.layout() == Layout::kR12;
  const std::string own = d.entity("POLYLINE", kModelSpace, layer, {"AcDb2dPolyline"});
  d.integer(66, 1);
  d.group(10, "0.0");
  d.group(20, "0.0");
  // A 2D polyline holds its elevation; R12 survey exports give a depth to each vertex instead.
  d.group(30, r12 ? "0.0" : elevation(random));
  d.integer(70, random.between(0, 1));
  // In the AutoCAD 2000 layout an eighth of these bend into arcs too; R12 exports have none.
  const bool arcs = !r12 && random.between(0, 7) == 0;
  Course course(random);
  const std::int64_t vertices = random.between(3, 120);
  for (std::int64_t v = 0; v < vertices; ++v) {
    d.entity("VERTEX", own, layer, {"AcDbVertex", "AcDb2dVertex"});
    course.point(d);
    d.group(30, r12 ? elevation(random) : "0.0");
    if (arcs && random.between(0, 2) == 0) bulge(d, random);
    d.integer(70, 0);
    course.step();
  }
  d.entity("SEQEND", own, layer, {});
}

void light_polyline(DrawingWriter& d, Random& random, const char* layer) {
  d.entity("LWPOLYLINE", kModelSpace, layer, {"AcDbPolyline"});
  const std::int64_t vertices = random.between(3, 120);
  d.integer(90, vertices);
  d.integer(70, random.between(0, 1));
  d.group(43, "0.0");
  // AutoCAD leaves out an elevation of zero.
  const std::string height = elevation(random);
  if (height != "0.00") d.group(38, height);
  // A quarter of the outlines bend into arcs here and there: quay corners, breakwater heads.
  const bool arcs = random.between(0, 3) == 0;
  Course course(random);
  for (std::int64_t v = 0; v < vertices; ++v) {
    course.point(d);
    if (arcs && random.between(0, 2) == 0) bulge(d, random);
    course.step();
  }
}

// A layer of the shore's curves: HA_6292 for a third of them.
const char* shore_layer(Random& random) { return random.between(0, 2) == 0 ? "HA_6292" : kLayers[random.between(2, 6)]; }

// An angle of whole degrees and six decimals.
std::string degrees(Random& random, std::int64_t whole) {
  return std::to_string(whole) + "." + std::to_string(1'000'000 + random.between(0, 999'999)).substr(1);
}

}  // namespace

void shore_line(DrawingWriter& d, Random& random) {
  d.entity("LINE", kModelSpace, shore_layer(random), {"AcDbLine"});
  Course course(random);
  course.point(d);
  d.group(30, "0.0");
  course.step();
  course.step();
  course.point(d, 11);
  d.group(31, "0.0");
}

void shore_arc(DrawingWriter& d, Random& random) {
  d.entity("ARC", kModelSpace, shore_layer(random), {"AcDbCircle"});
  Course(random).point(d);
  d.group(30, "0.0");
  d.coordinate(40, random.between(1 * kMicro, 200 * kMicro), 3);
  d.group(100, "AcDbArc");
  // Spans of 5 to 130 degrees: the real drawings' arcs have a median of 47, nine in ten below 130.
  const std::int64_t start = random.between(0, 359);
  d.group(50, degrees(random, start));
  d.group(51, degrees(random, (start + random.between(5, 130)) % 360));
}

void shore_circle(DrawingWriter& d, Random& random) {
  d.entity("CIRCLE", kModelSpace, shore_layer(random), {"AcDbCircle"});
  Course(random).point(d);
  d.group(30, "0.0");
  d.coordinate(40, random.between(1 * kMicro, 50 * kMicro), 3);
}

void shore_spline(DrawingWriter& d, Random& random) {
  d.entity("SPLINE", kModelSpace, shore_layer(random), {"AcDbSpline"});
  const std::int64_t points = random.between(4, 40);
  const bool rational = random.between(0, 9) == 0;
  d.group(210, "0.0");
  d.group(220, "0.0");
  d.group(230, "1.0");
  d.integer(70, rational ? 12 : 8);
  d.integer(71, 3);
  d.integer(72, points + 4);
  d.integer(73, points);
  d.integer(74, 0);
  d.group(42, "0.0000000001");
  d.group(43, "0.0000000001");
  // Clamped: the end knots four times, those between evenly spaced.
  for (std::int64_t k = 0; k < points + 4; ++k) {
    const std::int64_t knot = k < 4 ? 0 : k >= points ? points - 3 : k - 3;
    d.group(40, std::to_string(knot) + ".0");
  }
  GentleCourse course(random);
  for (std::int64_t p = 0; p < points; ++p) {
    if (rational) d.group(41, p % 3 == 1 ? "0.7071067811865476" : "1.0");
    course.point(d);
    d.group(30, "0.0");
    course.step();
  }
}

void polyline(DrawingWriter& d, Random& random) {
  const char* layer = random.between(0, 2) == 0 ? "HA_6292" : kLayers[random.between(2, 6)];
  if (d.layout() == Layout::kR2000 && random.between(0, 1) == 0) {
    light_polyline(d, random, layer);
  } else {
    heavy_polyline(d, random, layer);
  }
}

void line(DrawingWriter& d, Random& random) {
  d.entity("LINE", kModelSpace, "ROADS", {"AcDbLine"});
  const std::int64_t easting = kMinEasting + random.between(0, kAreaSide);
  const std::int64_t northing = kMinNorthing + random.between(0, kAreaSide);
  point(d, random, easting, northing);
  d.group(30, "0.0");
  d.coordinate(11, easting + random.between(-kLineStep, kLineStep), 3);
  d.coordinate(21, northing + random.between(-kLineStep, kLineStep), 3);
  d.group(31, "0.0");
}

void text(DrawingWriter& d, Random& random) {
  static const char* const kLabels[] = {"Anse du Port", "Quay wall", "Pier 4", "Sounding", "Breakwater",
                                        "Slipway", "Buoy 17"};
  d.entity("TEXT", kModelSpace, "SOUNDINGS", {"AcDbText"});
  // The northing is drawn first: so the benchmark's R12 drawings were made, checksums and all.
  const std::int64_t northing = kMinNorthing + random.between(0, kAreaSide);
  const std::int64_t easting = kMinEasting + random.between(0, kAreaSide);
  point(d, random, easting, northing);
  d.group(30, "0.0");
  d.group(40, "2.5");
  d.group(1, kLabels[random.between(0, 6)]);
  // AutoCAD 2000 names the subclass again before a text's alignment groups.
  if (d.layout() == Layout::kR2000) d.group(100, "AcDbText");
}

}  // namespace polydump::bench
