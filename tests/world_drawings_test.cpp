// The world geometry of whole drawings: every test drawing, the sample and the shared real
// drawings, converted through the built program with --geometry world for each layer that holds
// polylines (drawn or stored) or the curves of the default kinds, against the plain reference of plain_world_reader.h; and the layer
// list, whose counts are those of the world geometry. The values are compared as
// world_records.h says: placed points within the rounding of their terms, the rest byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "drawing_folders.h"
#include "plain_dxf_reader.h"
#include "plain_world_reader.h"
#include "program_runner.h"
#include "world_records.h"

namespace {

/// The counts of a layer list, a line a layer in the order of the names' bytes in the drawing:
/// polylines, tab, vertices. The names themselves are shown decoded, which the layer-name tests
/// check.
std::string listed_counts(const std::map<std::string, plain_world::LayerCount>& layers) {
  std::string text;
  for (const auto& [layer, count] : layers)
    text += std::to_string(count.polylines) + "\t" + std::to_string(count.vertices) + "\n";
  return text;
}

/// The counts of a printed list: each line without its name and the tab after it.
std::string counts_of(const std::string& list) {
  std::string text;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\n', start);
    const std::size_t tab = list.find('\t', start);
    if (end == std::string::npos || tab > end) return text + "(a line without a tab)";
    text.append(list, tab + 1, end + 1 - (tab + 1));
    start = end + 1;
  }
  return text;
}

// The kinds drawn: the default, and every kind.
struct Kinds {
  const char* option;
  unsigned plain;
};
constexpr Kinds kKinds[] = {
    {"polyline,line,arc,circle,ellipse,spline", plain_world::detail::kDefaultKinds},
    {"all", plain_world::detail::kDefaultKinds | plain_world::detail::kPoint | plain_world::detail::kHatch},
};

void expect_reference(const std::filesystem::path& path, const Kinds& kinds) {
  SCOPED_TRACE(path.string() + ", " + kinds.option);
  const std::string drawing = read_file(path);
  const plain_world::World world = plain_world::read(drawing, 4, 50'000'000, kinds.plain);
  ASSERT_FALSE(world.failed || world.cycle || world.too_big) << "line " << world.line << ": " << world.expected;
  ASSERT_EQ(world.unsettled, "");
  const std::map<std::string, plain_world::LayerCount> drawn = world.layers();
  // Layers whose polylines are all stored where nothing draws them give the extents alone.
  std::set<std::string> layers;
  for (const auto& [layer, count] : drawn) layers.insert(layer);
  for (const std::string& layer : plain_dxf::polyline_layers(drawing)) layers.insert(layer);

  ProgramDir dir;
  dir.write("drawing.dxf", drawing);
  for (const std::string& layer : layers) {
    SCOPED_TRACE("layer " + layer);
    const RunResult run = dir.run(Invocation{{"--geometry", "world", "--entities", kinds.option, "-q", "-l", layer, "-o", "drawing.rak",
                                                  "drawing.dxf"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(world_records::difference(dir.read("drawing.rak"), world.records(layer)), "");
  }
  const RunResult list = dir.run(Invocation{{"--geometry", "world", "--entities", kinds.option, "--list-layers", "drawing.dxf"}});
  EXPECT_EQ(list.status, 0) << list.errors;
  EXPECT_EQ(counts_of(list.console), listed_counts(drawn));
}

void expect_reference(const std::filesystem::path& path) {
  for (const Kinds& kinds : kKinds) expect_reference(path, kinds);
}

TEST(WorldDrawings, TestDrawingsGiveTheReference) {
  for (const auto& path : drawings_in(POLYDUMP_TESTDATA)) expect_reference(path);
  expect_reference(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf");
}

TEST(WorldDrawings, SharedRealDrawingsGiveTheReference) {
  const std::filesystem::path folder = POLYDUMP_SHARED_DRAWINGS;
  SKIP_WITHOUT_SHARED_DRAWINGS(folder);
  for (const auto& path : drawings_in(folder)) expect_reference(path);
}

}  // namespace
