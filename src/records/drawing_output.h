// The output of a whole drawing. A reading in one pass hands it what it finds as any output;
// a reading in pieces hands it the opening so, and then what each piece gathered, in file
// order: the records the piece formatted with a choice of layers of its own, and the layers
// its polylines met with their counts. The conversion and the layer list give one each.
#pragma once

#include <memory>
#include <string_view>

#include "records/layer_choice.h"
#include "records/polyline_output.h"
#include "records/record_writer.h"
#include "text/text_encoding.h"

namespace polydump {

class DrawingOutput : public PolylineOutput {
 public:
  /// The layers whose records a piece writes, its names decoded as encoding says; null when
  /// the output takes no records, and then a piece hands on every polyline's vertices, to be
  /// counted.
  virtual std::unique_ptr<LayerChoice> piece_choice(const DrawingEncoding& encoding) const = 0;
  /// The encoding of the names read from here on, as the header told it so far: a piece goes
  /// on with it.
  virtual DrawingEncoding names_encoding() const = 0;
  /// Whether the records are held to be joined: a piece then gathers them as values.
  virtual bool joins() const { return false; }
  /// Records a piece gathered, appended in their turn; records is left empty.
  virtual void gathered_records(RecordWriter& records) = 0;
  /// A layer that a piece's polylines met, with the polylines begun on it and the vertices
  /// handed on, in their turn.
  virtual void gathered_layer(std::string_view layer, const RecordCounts& met) = 0;
};

}  // namespace polydump
