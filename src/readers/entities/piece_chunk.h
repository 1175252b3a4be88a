// A bounded part of what one piece of a drawing read beside others hands on: records already
// formatted, the layers its polylines met, the header variables and undefined blocks it told,
// the polylines it counted. The drawing's one writer takes each piece's chunks in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/record_writer.h"

namespace polydump {

struct PieceChunk {
  struct Layer {
    std::string name;
    RecordCounts met;  // the polylines begun on it and the vertices handed on
  };
  struct Variable {
    std::string name;
    std::string value;
  };
  struct UndefinedBlock {
    std::string block;
    std::uint64_t line;
  };

  PieceChunk() { records.gather(); }

  /// The bytes it holds, as its bound counts them.
  std::size_t size() const { return records.gathered_size() + other_bytes; }
  /// Empties it, for the next piece or the next part of the same one.
  void clear() {
    records.gather();
    layers.clear();
    encoding_variables.clear();
    undefined.clear();
    placed_polylines = stored_polylines = 0;
    other_bytes = 0;
  }

  RecordWriter records;  // gathered, in file order
  std::vector<Layer> layers;  // in the order met, a layer again where a run of another came between
  std::vector<Variable> encoding_variables;
  std::vector<UndefinedBlock> undefined;
  std::uint64_t placed_polylines = 0;
  std::uint64_t stored_polylines = 0;
  std::size_t other_bytes = 0;  // what the layers, variables and blocks take
};

}  // namespace polydump
