// The entities of the benchmark's survey drawings, in either layout: polylines of a coastal
// survey (a third of them on HA_6292), road lines and sounding labels, in a 5 km square of
// eastings and northings. make_drawing fills the ENTITIES section with them.
#pragma once

#include <cstdint>
#include <string_view>

#include "drawing_writer.h"

namespace polydump::bench {

// The survey area: eastings and northings in micrometres, 5 km by 5 km.
inline constexpr std::int64_t kMinEasting = 402'000 * kMicro;
inline constexpr std::int64_t kMinNorthing = 6'200'000 * kMicro;
inline constexpr std::int64_t kAreaSide = 5'000 * kMicro;

// The layer table, in its order; the polylines are on layers 1 to 6.
inline constexpr const char* kLayers[] = {"0",     "HA_6292",   "ha_6292",  "CONTOURS",
                                          "ROADS", "BUILDINGS", "SOUNDINGS"};

// The handle of the model space's block record, which owns every entity of an R2000 drawing.
inline constexpr std::string_view kModelSpace = "1F";

/// A polyline: in R12 a POLYLINE with its VERTEX entities and SEQEND; in R2000 half of them
/// are LWPOLYLINE entities instead.
void polyline(DrawingWriter& d, Random& random);
/// A LINE on layer ROADS.
void line(DrawingWriter& d, Random& random);
/// A TEXT on layer SOUNDINGS.
void text(DrawingWriter& d, Random& random);

// A shore drawn in curves, for the curves layout: its entities on HA_6292 (a third) and on the
// other layers, in the AutoCAD 2000 layout.
/// A LINE of up to 50 m along each axis.
void shore_line(DrawingWriter& d, Random& random);
/// An ARC of 1 to 200 m radius and 10 to 350 degrees.
void shore_arc(DrawingWriter& d, Random& random);
/// A CIRCLE of 1 to 50 m radius: a rock, a buoy, a mooring.
void shore_circle(DrawingWriter& d, Random& random);
/// A clamped cubic SPLINE of 4 to 40 control points, a tenth of them rational.
void shore_spline(DrawingWriter& d, Random& random);

}  // namespace polydump::bench
