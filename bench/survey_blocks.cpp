// The harbour symbols of the benchmark's AutoCAD 2000 drawings and their placements.
#include "survey_blocks.h"

#include <string>

#include "survey_entities.h"

namespace polydump::bench {

namespace {

// An LWPOLYLINE of points given as x, y and bulge texts, closed.
struct LightPoint {
  const char* x;
  const char* y;
  const char* bulge;  // nullptr: a straight segment follows
};

void closed_outline(DrawingWriter& d, std::string_view owner, std::string_view layer,
                    std::initializer_list<LightPoint> points) {
  d.entity("LWPOLYLINE", owner, layer, {"AcDbPolyline"});
  d.integer(90, static_cast<std::int64_t>(points.size()));
  d.integer(70, 1);
  d.group(43, "0.0");
  for (const LightPoint& p : points) {
    d.group(10, p.x);
    d.group(20, p.y);
    if (p.bulge) d.group(42, p.bulge);
  }
}

// A circle of radius 1.5 as two semicircles, on layer 0: drawn on the layer of its INSERT.
void buoy(DrawingWriter& d, std::string_view owner) {
  closed_outline(d, owner, "0", {{"-1.5", "0.0", "1.0"}, {"1.5", "0.0", "1.0"}});
}

// A square of 0.8 m on HA_6292 whatever places it.
void bollard(DrawingWriter& d, std::string_view owner) {
  closed_outline(d, owner, "HA_6292", {{"0.0", "0.0", nullptr}, {"0.8", "0.0", nullptr},
                                       {"0.8", "0.8", nullptr}, {"0.0", "0.8", nullptr}});
}

// A quay of 20 by 6 m whose seaward corner is a quarter circle, as a closed 2D POLYLINE on layer
// 0; four bollards along it in one INSERT of 4 columns, and a buoy at half size off its end.
void berth(DrawingWriter& d, std::string_view owner) {
  const std::string quay = d.entity("POLYLINE", owner, "0", {"AcDb2dPolyline"});
  d.integer(66, 1);
  for (int code : {10, 20, 30}) d.group(code, "0.0");
  d.integer(70, 1);
  const LightPoint corners[] = {{"0.0", "0.0", "0.4142135623730951"}, {"20.0", "0.0", nullptr},
                                {"20.0", "6.0", nullptr}, {"0.0", "6.0", nullptr}};
  for (const LightPoint& p : corners) {
    d.entity("VERTEX", quay, "0", {"AcDbVertex", "AcDb2dVertex"});
    d.group(10, p.x);
    d.group(20, p.y);
    d.group(30, "0.0");
    if (p.bulge) d.group(42, p.bulge);
    d.integer(70, 0);
  }
  d.entity("SEQEND", quay, "0", {});

  d.entity("INSERT", owner, "0", {"AcDbMInsertBlock"});
  d.group(2, "BOLLARD");
  d.group(10, "2.5");
  d.group(20, "5.2");
  d.group(30, "0.0");
  d.integer(70, 4);
  d.integer(71, 1);
  d.group(44, "5.0");
  d.group(45, "0.0");

  d.entity("INSERT", owner, "0", {"AcDbBlockReference"});
  d.group(2, "BUOY");
  d.group(10, "24.0");
  d.group(20, "3.0");
  d.group(30, "0.0");
  for (int code : {41, 42, 43}) d.group(code, "0.5");
}

}  // namespace

void symbol_contents(DrawingWriter& d, const Symbol& symbol, std::string_view owner) {
  const std::string_view name = symbol.name;
  if (name == "BUOY") buoy(d, owner);
  if (name == "BOLLARD") bollard(d, owner);
  if (name == "BERTH") berth(d, owner);
}

// A berth, a mirrored berth, a buoy at another scale (mirrored through its extrusion half of the
// time) or a grid of bollards, turned by an angle in tenths of a degree.
void symbol_placement(DrawingWriter& d, Random& random) {
  const char* layer = random.between(0, 2) == 0 ? "HA_6292" : kLayers[random.between(2, 6)];
  const std::int64_t kind = random.between(0, 3);
  const bool grid = kind == 3;
  d.entity("INSERT", kModelSpace, layer, {grid ? "AcDbMInsertBlock" : "AcDbBlockReference"});
  d.group(2, kind <= 1 ? "BERTH" : kind == 2 ? "BUOY" : "BOLLARD");
  d.coordinate(10, kMinEasting + random.between(0, kAreaSide), 3);
  d.coordinate(20, kMinNorthing + random.between(0, kAreaSide), 3);
  d.group(30, "0.0");
  if (kind == 1) d.group(41, "-1.0");
  if (kind == 2) {
    static const char* const kScales[] = {"0.5", "1.5", "2.0"};
    const char* scale = kScales[random.between(0, 2)];
    for (int code : {41, 42, 43}) d.group(code, scale);
  }
  const std::int64_t tenths = random.between(0, 3599);
  d.group(50, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
  if (grid) {
    d.integer(70, random.between(2, 5));
    d.integer(71, random.between(2, 3));
    d.group(44, "2.0");
    d.group(45, "1.5");
  }
  if (kind == 2 && random.between(0, 1) == 0) {
    d.group(210, "0.0");
    d.group(220, "0.0");
    d.group(230, "-1.0");
  }
}

}  // namespace polydump::bench
