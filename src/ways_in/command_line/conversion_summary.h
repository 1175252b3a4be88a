// The line that the command line writes on standard error after each drawing it converted:
// what was written where, or, when nothing was found on the layer, which layers do hold
// polylines, since a mistyped or miscased layer code is the usual cause.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "readers/entities/entity_reader.h"
#include "records/record_writer.h"
#include "ways_in/command_line/layer_names.h"
#include "ways_in/command_line/typed_layer_code.h"

namespace polydump {

/// "map1.dxf -> map1.rak: 3 polylines, 120 vertices on layer "HA_6292"", the paths as shown
/// and the layer codes ("on layers "HA_6292", "ha_6292""), typed, as a list shows the names
/// they stand for. When counts are both 0,
/// the line names instead the layers that hold polylines (held_by), decoded, or says that no
/// layer does; held_by is null when they are unknown. It points to --list-layers for more only
/// when that could list them. After a world reading (world not null) the line also says how
/// many polylines came through block placements, or, when nothing was drawn, that the drawing
/// stores polylines of the layer that it does not draw. When the point lists came from other
/// entities than polylines (kinds), it counts them by kind: "12 polylines (3 polylines, 8 lines,
/// 1 circle), 140 vertices"; when joining made fewer point lists, it ends with "; 12 polylines
/// joined into 3".
std::string summary_line(std::string_view drawing, std::string_view output, RecordCounts counts, const KindCounts& kinds,
                         std::span<const LayerCode> codes, const LayerNames* held_by, const EntityReadNotes* world);

}  // namespace polydump
