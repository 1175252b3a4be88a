// A bounded part of what one piece of a drawing read beside others hands on: records already
// formatted (or as values, to be joined), the layers its polylines met, the header variables
// and the warnings it told (of undefined blocks, of curves that draw nothing), the polylines
// it counted. The drawing's one writer takes each piece's chunks in file order.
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
  // A note of EntityReadNotes, told where the one pass tells it.
  struct Warning {
    bool undefined_block;  // else a curve's problem
    std::string name;      // the block, or the curve's entity type
    std::string problem;
    std::uint64_t line;
    bool drawn;
  };

  PieceChunk() { records.gather(); }

  /// The bytes it holds, as its bound counts them.
  std::size_t size() const { return records.gathered_size() + other_bytes; }
  /// Empties it, for the next piece or the next part of the same one.
  void clear() {
    records.gather();
    layers.clear();
    encoding_variables.clear();
    warnings.clear();
    placed_polylines = stored_polylines = 0;
    other_bytes = 0;
  }

  RecordWriter records;  // gathered, in file order
  std::vector<Layer> layers;  // in the order met, a layer again where a run of another came between
  std::vector<Variable> encoding_variables;
  std::vector<Warning> warnings;  // in the order told
  std::uint64_t placed_polylines = 0;
  std::uint64_t stored_polylines = 0;
  std::size_t other_bytes = 0;  // what the layers, variables and warnings take
};

}  // namespace polydump
