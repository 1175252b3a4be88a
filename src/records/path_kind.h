// The kinds of entity that a point list comes from: the entity reader draws each of them as
// point lists, the outputs count them for the summary line, and --entities chooses among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace polydump {

enum class PathKind : std::uint8_t { polyline, line, arc, circle, ellipse, spline, hatch, point };

inline constexpr std::size_t kPathKinds = 8;

// A set of kinds, a bit each.
using PathKinds = std::uint32_t;

constexpr PathKinds kind_bit(PathKind kind) { return PathKinds{1} << static_cast<unsigned>(kind); }

// Every line the layer shows, without hatch outlines and points, which are drawn on request.
inline constexpr PathKinds kDefaultKinds = kind_bit(PathKind::polyline) | kind_bit(PathKind::line) |
                                           kind_bit(PathKind::arc) | kind_bit(PathKind::circle) |
                                           kind_bit(PathKind::ellipse) | kind_bit(PathKind::spline);
inline constexpr PathKinds kAllKinds = (PathKinds{1} << kPathKinds) - 1;

/// The kind's name as --entities takes it and the summary counts it: "polyline", "line"...
std::string_view kind_name(PathKind kind);
/// The plural, for counts other than 1: "polylines", "lines", "arcs", "ellipses"...
std::string_view kind_plural(PathKind kind);

/// The kinds of a comma-separated list of names, "all" for every kind; the first name that is
/// none (an empty one too) in unknown when the list is wrong, and then 0.
PathKinds kinds_named(std::string_view list, std::string_view& unknown);

}  // namespace polydump
