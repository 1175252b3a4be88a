#include "readers/entities/insert_entity.h"

namespace polydump {
namespace {

int placed(int count, double spacing) { return count < 1 || spacing == 0.0 ? 1 : count; }

}  // namespace

int placed_columns(const InsertEntity& insert) { return placed(insert.columns, insert.column_spacing); }

int placed_rows(const InsertEntity& insert) { return placed(insert.rows, insert.row_spacing); }

Placement cell_placement(const InsertEntity& insert, Vector3 base, int column, int row) {
  const Vector3 cell{column * insert.column_spacing, row * insert.row_spacing, 0.0};
  return object_to_world(insert.extrusion)
      .after(Placement::translation(insert.point))
      .after(Placement::rotation_about_z(insert.rotation_degrees))
      .after(Placement::translation(cell))
      .after(Placement::scaling(insert.scale))
      .after(Placement::translation({-base.x, -base.y, -base.z}));
}

}  // namespace polydump
