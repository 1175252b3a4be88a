// Writes a survey drawing of a given size for the throughput benchmark, in the AutoCAD R12
// layout or in the AutoCAD 2000 (AC1015) layout: header with extents, tables, then polylines,
// lines and texts on several layers, about a third of the polylines on HA_6292, CR LF line
// ends; the AutoCAD 2000 layout places blocks of harbour symbols as well. The curves layout, in
// the AutoCAD 2000 layout, is a shore of lines, arcs, circles and splines, with a few polylines.
// The same layout and size always give the same bytes, so an output checksum can stand for the
// records. bench/run.sh builds and runs it.
//
//   make_drawing [--layout r12|r2000|curves] SIZE_IN_BYTES OUTPUT_PATH     (r12 when not given)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "drawing_sections.h"
#include "drawing_writer.h"
#include "survey_blocks.h"
#include "survey_entities.h"

namespace {

using polydump::bench::Layout;

int usage() {
  std::fprintf(stderr, "usage: make_drawing [--layout r12|r2000|curves] SIZE_IN_BYTES OUTPUT_PATH\n");
  return 2;
}

// A shore drawn in curves, in the AutoCAD 2000 layout: in twenty entities thirteen lines, two
// arcs, one circle, two splines, two polylines. LINEs are the most common, as on the real
// drawings; arcs, circles and splines twice as common as there and polylines fewer, so that
// the curves weigh in the time.
void write_curves(polydump::bench::DrawingWriter& d, polydump::bench::Random& random) {
  using namespace polydump::bench;
  const std::int64_t kind = random.between(0, 19);
  if (kind < 13) {
    shore_line(d, random);
  } else if (kind < 15) {
    shore_arc(d, random);
  } else if (kind < 16) {
    shore_circle(d, random);
  } else if (kind < 18) {
    shore_spline(d, random);
  } else {
    polyline(d, random);
  }
}

// Entities until the drawing holds at least size bytes: seven in ten polylines, two lines, one
// text; in the AutoCAD 2000 layout one in forty a harbour symbol placed instead. The curves
// layout writes curves instead.
void write_drawing(std::FILE* out, Layout layout, bool curves, std::uint64_t size) {
  using namespace polydump::bench;
  DrawingWriter d(out, layout, first_free_handle(layout));
  Random random;
  begin_drawing(d);
  while (d.written() < size) {
    if (curves) {
      write_curves(d, random);
      continue;
    }
    if (layout == Layout::kR2000 && random.between(0, 39) == 0) {
      symbol_placement(d, random);
      continue;
    }
    const std::int64_t kind = random.between(0, 9);
    if (kind < 7) {
      polyline(d, random);
    } else if (kind < 9) {
      line(d, random);
    } else {
      text(d, random);
    }
  }
  end_drawing(d);
  d.flush();
}

}  // namespace

int main(int argc, char** argv) {
  Layout layout = Layout::kR12;
  bool curves = false;
  int next = 1;
  if (argc == 5 && std::string_view(argv[1]) == "--layout") {
    const std::string_view name = argv[2];
    if (name == "r2000" || name == "curves") {
      layout = Layout::kR2000;
      curves = name == "curves";
    } else if (name != "r12") {
      return usage();
    }
    next = 3;
  }
  if (argc - next != 2) return usage();
  char* size_end = nullptr;
  const std::uint64_t size = std::strtoull(argv[next], &size_end, 10);
  if (size_end == argv[next] || *size_end != '\0') return usage();
  const char* path = argv[next + 1];
  std::FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::perror(path);
    return 1;
  }
  write_drawing(out, layout, curves, size);
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written) {
    std::perror(path);
    return 1;
  }
  return 0;
}
