/*
 * Fills an InsertEntity from an INSERT's groups; finish adds the line and layer once the entity
 * ends. Free helpers count the cells of the array and build each cell's placement from the same
 * InsertEntity.
 */
#include "readers/entities/insert_entity.h"

namespace polydump {
namespace {

// Examples: count 3 with spacing 0 gives 1; count 0 with spacing 5 gives 1; count 3 with spacing 5
// gives 3.
int placed(int count, double spacing) { return count < 1 || spacing == 0.0 ? 1 : count; }

}  // namespace

void InsertDecoder::start(bool entities_section) {
  seen_.clear();
  space_.start(entities_section);
  // insert_ goes back to its defaults: scale 1, layer "0", one column and one row.
  insert_ = {};
}

bool InsertDecoder::take(const Group& group, GroupValues& values) {
  switch (group.code) {
    case 2:
      if (seen_.first(2)) {
        insert_.block = group.value();
        // Only the first group 2 names the block, and whether that name was cut is kept with it.
        insert_.block_whole = group.whole();
      }
      return true;
    case 10: return first_number(group, values, seen_, insert_.point.x);
    case 20: return first_number(group, values, seen_, insert_.point.y);
    case 30: return first_number(group, values, seen_, insert_.point.z);
    case 41: return first_number(group, values, seen_, insert_.scale.x);
    case 42: return first_number(group, values, seen_, insert_.scale.y);
    case 43: return first_number(group, values, seen_, insert_.scale.z);
    case 44: return first_number(group, values, seen_, insert_.column_spacing);
    case 45: return first_number(group, values, seen_, insert_.row_spacing);
    case 50: return first_number(group, values, seen_, insert_.rotation_degrees);
    // The space (67) is left to space_ and is not counted in seen_.
    case 67: return space_.take(group, values);
    case 70: return !seen_.first(70) || values.integer(group, insert_.columns);
    case 71: return !seen_.first(71) || values.integer(group, insert_.rows);
    // Every other code goes to take_extrusion, which reads the extrusion groups.
    default: return take_extrusion(group, values, seen_, insert_.extrusion);
  }
}

const InsertEntity& InsertDecoder::finish(std::uint64_t line, const EntityLayer& layer) {
  insert_.line = line;
  insert_.layer = layer.drawn_on();
  insert_.layer_whole = layer.whole();
  // The reference points into the decoder, so it holds only until the next start.
  return insert_;
}

int placed_columns(const InsertEntity& insert) { return placed(insert.columns, insert.column_spacing); }

int placed_rows(const InsertEntity& insert) { return placed(insert.rows, insert.row_spacing); }

Placement cell_placement(const InsertEntity& insert, Vector3 base, int column, int row) {
  // For example, column 2 with spacing 10 and row 1 with spacing 5 give an offset of (20, 5, 0),
  // before the turn.
  const Vector3 cell{column * insert.column_spacing, row * insert.row_spacing, 0.0};
  // Read from the last call up: the base point is taken off, the result is scaled and offset by
  // the cell, turned, moved to the insertion point, then mapped out of object coordinates.
  return object_to_world(insert.extrusion)
      .after(Placement::translation(insert.point))
      .after(Placement::rotation_about_z(insert.rotation_degrees))
      .after(Placement::translation(cell))
      .after(Placement::scaling(insert.scale))
      .after(Placement::translation({-base.x, -base.y, -base.z}));
}

}  // namespace polydump
