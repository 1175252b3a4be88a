/*
 * Maps each path kind to its singular and plural names through a table indexed by the enum's
 * value, so the table's order must follow the enum's order. Also turns a comma-separated list of
 * names into a set of kind bits.
 */
#include "records/path_kind.h"

#include <algorithm>

namespace polydump {
namespace {

struct KindNames {
  std::string_view one, many;
};

constexpr KindNames kNames[kPathKinds] = {
    {"polyline", "polylines"}, {"line", "lines"},         {"arc", "arcs"},     {"circle", "circles"},
    {"ellipse", "ellipses"},   {"spline", "splines"},     {"hatch", "hatches"}, {"point", "points"},
};

}  // namespace

std::string_view kind_name(PathKind kind) { return kNames[static_cast<std::size_t>(kind)].one; }

std::string_view kind_plural(PathKind kind) { return kNames[static_cast<std::size_t>(kind)].many; }

PathKinds kinds_named(std::string_view list, std::string_view& unknown) {
  PathKinds kinds = 0;
  // Example: "line,arc" sets bits 1<<1 and 1<<2, giving 6; "line,,arc" stops at the empty name,
  // puts it in unknown and returns 0, as an empty list does.
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, comma - start);
    PathKinds named = name == "all" ? kAllKinds : 0;
    for (std::size_t kind = 0; kind < kPathKinds; ++kind) {
      if (name == kNames[kind].one) named = kind_bit(static_cast<PathKind>(kind));
    }
    if (named == 0) {
      unknown = name;
      return 0;
    }
    kinds |= named;
    if (comma == list.size()) return kinds;
    start = comma + 1;
  }
}

}  // namespace polydump
