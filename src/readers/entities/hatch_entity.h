// The decoder of a HATCH: its boundary paths (group 91 counts them, each begun by a 92), in the
// object coordinates of its extrusion (210/220/230) at the elevation of its group 30; a polyline
// path (92 bit 2) of vertices 10/20 and bulges 42, an edge path of edges begun by their type (72:
// line, circular arc, elliptic arc, spline). Each path is drawn as a closed outline (see
// hatch_outline.h); the seed points and pattern lines after the paths draw nothing. A malformed
// edge drops the whole hatch. Drawn only on request.
//
// Its paths are held while it is read: at most a given number of vertices, edges and spline
// values in all; a hatch with more draws nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/hatch_outline.h"
#include "geometry/object_coordinates.h"
#include "readers/entities/curve_entity.h"

namespace polydump {

class HatchEntity : public CurveEntity {
 public:
  explicit HatchEntity(std::size_t most_values) : most_values_(most_values) {}

  void start() override;
  bool take(const Group& group, GroupValues& values) override;
  void finish() override;
  const char* problem() const override;
  Placement frame() const override { return object_to_world(extrusion_); }
  std::size_t paths() const override { return paths_.size(); }
  void draw(std::size_t path, double step_degrees, PointSink& sink) const override;

 private:
  enum class Part { head, paths, after };
  struct Path {
    bool polyline = false;
    std::size_t first = 0, count = 0;  // in vertices_ or edges_
  };

  bool take_head(const Group& group, GroupValues& values);
  bool take_path(const Group& group, GroupValues& values);
  bool take_edge(const Group& group, GroupValues& values, HatchEdge& edge);
  bool take_spline_edge(const Group& group, GroupValues& values, NurbsCurve& spline);
  // Counts a value held; false once there are too many.
  bool hold();

  Part part_ = Part::head;
  SeenGroups seen_;
  double elevation_ = 0.0;
  Vector3 extrusion_ = kDefaultExtrusion;
  std::vector<Path> paths_;
  std::vector<HatchVertex> vertices_;
  std::vector<HatchEdge> edges_;
  const std::size_t most_values_;
  std::size_t held_ = 0;
  bool too_many_ = false;
};

}  // namespace polydump
