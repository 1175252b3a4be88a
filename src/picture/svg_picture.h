// The picture of a conversion: an SVG drawing of the point-list records, made as they come in
// one pass and in constant memory. The command line attaches it to the record writer of a
// conversion, or feeds it the records of an existing point list.
//
// Each record 7 begins a line and records 1 and 0 continue it; each record 4 with the record 5
// after it is the drawing's extents, drawn as a thin frame. The view fits everything drawn, the
// frames and the points, with the y axis up and a small margin, and fills the window it is
// shown in; strokes keep their width on screen whatever the coordinates.
//
// Coordinates are written as offsets from the first thing drawn (the extents' lower corner,
// or the first point), so survey coordinates of millions of metres keep their precision in
// the single-precision arithmetic of renderers, and each point as a move from the point drawn
// before it, with no more digits than a hundredth of a pixel of a 2000-pixel view needs.
//
// The picture has units of its own, whatever the drawing's: a browser holds a shape's numbers
// only up to about 33 million, and loses shapes whose numbers are tiny. The view is 2000 of
// them along its longer side. The numbers are written in a unit of a power of two drawing
// units, chosen so that what was drawn so far spans 1024 to 4096 of them; when it spans more,
// the elements after it go into a group of a coarser unit. Each group's scale to the view's
// units is known only at the end, and is written then into room kept in its start tag. So
// every number of the picture's geometry stays within a few thousand. The title and the
// point list keep the drawing's numbers.
//
// The picture stays small whatever the drawing: a point closer to the previous drawn point of
// its line than a tenth of a pixel of that view is left out of the picture. The view is known
// only at the end, so the rule measures the pixel against the view of what came so far; that
// view only grows, so no point is left out that the final view would show apart from the one
// before it. When the extents come first, as they do from a drawing with a header, that view
// is the final one from the start. A line whose points all fall on one pixel is a dot.
//
// The view box and the title with the counts go at the start of the file but are known only
// at the end: the start is reserved, wide enough for the longest header, and written last.
//
// A record with a value that is not finite is left out, as is a point or frame so far from
// the first thing drawn (beyond 1e30) that the scales of the groups could not be told apart;
// the title counts them. A line breaks at a point left out, as the point list holds no segment
// across it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/block_writer.h"
#include "records/record_writer.h"

namespace polydump {

// What the title tells.
struct PictureCounts {
  std::uint64_t polylines = 0;  // records 7
  std::uint64_t points = 0;     // records 1 and 0
  std::uint64_t drawn = 0;      // the points the picture shows
  std::uint64_t left_out = 0;   // records with a value not finite or out of reach
};

class SvgPicture : public RecordListener {
 public:
  // The view that the thinning and the precision are measured against, along its longer side.
  static constexpr double kViewPixels = 2000;

  /// Creates the picture file at path, or empties it; false when that fails. The title names
  /// source (the drawing or the point list) and layer, when not empty.
  bool create(const char* path, std::string_view source, std::string_view layer);
  /// Draws into an already open descriptor of a new file, such as the command line's
  /// temporary output, which close() leaves open. It must be a file: the header is written
  /// last, at its start.
  void attach(int fd, std::string_view source, std::string_view layer);
  /// Draws one record.
  void record(int code, double first, double second) override;
  /// Ends the drawing, writes the view box and the title, and closes the file (not an attached
  /// descriptor); false when any write or the close failed, and then the file is incomplete.
  bool close();
  /// The errno of the first failed write or close, 0 when none failed.
  int write_error() const { return out_.write_error(); }

 private:
  void start(std::string_view source, std::string_view layer);
  struct Box {
    bool empty = true;
    double left = 0, top = 0, right = 0, bottom = 0;  // in picture coordinates, y down
    void add(double x, double y);
    double span() const { return empty ? 0 : std::max(right - left, bottom - top); }
  };

  // Takes a point or corner into the view so far, and the unit, grid and thinning that it
  // needs.
  void extend(double u, double v);
  // Ends the group of the present unit, so that what comes next is written in unit.
  void change_unit(double unit);
  // Opens a group of the present unit where none is open.
  void open_group();
  void vertex(double x, double y);
  void frame(double lower_x, double lower_y, double upper_x, double upper_y);
  // The picture coordinates of a drawing point, the first point drawn placing the origin;
  // false when it cannot be drawn.
  bool place(double x, double y, double& u, double& v);
  void end_path_element();
  // Ends the line's run of points, at its end or at a point left out; a run of one point is
  // drawn as a dot.
  void end_run();
  // Writes value, in drawing units, in the present unit on the grid that the view so far needs;
  // after a separator when separate and the number does not start with its own sign. The value
  // written, in drawing units.
  double put_number(double value, bool separate);
  void put(std::string_view text) {
    out_.append(text);
    size_ += text.size();
  }
  // The header with the view box and the title; with the widest numbers when for_reserve.
  std::string header(bool for_reserve) const;
  // Drawing units per unit of the view: 2000 of them along the longer side of what was drawn.
  double view_unit() const;

  // The units only grow, by a power of two at least, once the first is chosen: from 2^-1086
  // (the smallest span a double holds) to 2^90 (1e30 in 4096 units), about 1180 groups.
  static constexpr std::size_t kMostGroups = 1280;
  struct Group {
    std::uint64_t scale_at;  // where its scale goes in the file
    double unit;
  };

  BlockWriter out_;
  std::uint64_t size_ = 0;  // the bytes written so far
  std::string title_source_;  // source and layer as XML text
  std::size_t reserved_ = 0;   // the bytes at the start kept for the header
  bool has_origin_ = false;
  double origin_x_ = 0, origin_y_ = 0;
  Box box_;
  // Drawing units per number written, a power of two; 1 until what was drawn has a size.
  double unit_ = 1;
  bool unit_chosen_ = false;
  std::size_t groups_ = 0;
  bool group_open_ = false;
  Group group_[kMostGroups];
  // The grid of the numbers now written, and the square of the distance within which points
  // are left out; for a view of no size, the finest grid and no points left out.
  int decimals_ = 0;
  double thin_squared_ = 0;
  bool has_lower_ = false;
  double lower_x_ = 0, lower_y_ = 0;
  bool in_polyline_ = false;   // a point of the line's present run was drawn: the pen stands there
  bool element_open_ = false;  // a path element is being written
  std::uint64_t segments_ = 0;      // the moves of the open path element
  std::uint64_t run_segments_ = 0;  // the moves since the run began
  // Where the line stands, in drawing units from the origin, as the picture's numbers say.
  double pen_u_ = 0, pen_v_ = 0;
  PictureCounts counts_;
};

}  // namespace polydump
