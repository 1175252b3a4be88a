// One drawing read by several threads, each taking pieces of the file in turn. The opening, up
// to the ENTITIES section, is read first on its own, into the drawing's output. Then each piece
// is read from where it begins (piece_start.h) to where the next one does, into an output of
// its own, joined to the drawing's output in file order: the output is byte for byte that of
// one pass, the same first failure at the same line included. A piece assumes that it starts
// in the ENTITIES section with the opening's blocks; where the piece before it ends otherwise
// (it left the section, or the next piece did not begin between two of its groups), that piece
// is read on alone to the drawing's end, and the pieces after it are dropped. The command
// line reads a large regular file this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "readers/entities/entity_reader.h"
#include "records/polyline_output.h"

namespace polydump {

// The output of one piece: what its reading hands on, gathered until the piece's turn.
class PieceOutput : public PolylineOutput {
 public:
  /// Hands what was gathered on to the drawing's output, and forgets it; called in file order,
  /// never for two pieces at once.
  virtual void join() = 0;
  /// The bytes gathered: past a bound a piece waits for its turn and joins as it goes.
  virtual std::size_t gathered() const = 0;
};

// Makes an output for each piece, on the piece's thread, while the drawing's output stands as
// the opening left it.
class PieceOutputs {
 public:
  virtual ~PieceOutputs() = default;
  virtual std::unique_ptr<PieceOutput> make() = 0;
};

struct PieceReading {
  // Pieces of 2 MiB: some thousand groups each, so that finding where a piece begins and
  // setting it up cost next to nothing, and few enough bytes that a piece waiting for its turn
  // holds little.
  static constexpr std::uint64_t kDefaultPieceSize = std::uint64_t{2} << 20;
  // A smaller drawing is read in one pass: it takes some 15 ms, which setting up the pieces
  // and their threads would hardly shorten.
  static constexpr std::uint64_t kSmallestInPieces = std::uint64_t{16} << 20;

  unsigned threads = 1;
  // The tests make pieces a few bytes long, so that a piece begins at every kind of place.
  std::uint64_t piece_size = kDefaultPieceSize;
};

struct PiecesOutcome {
  EntityReadFailure failure;
  int read_error = 0;  // the errno of a failed read of the drawing, 0 when none failed
};

/// Reads the regular file of size bytes open on fd into output as read_entities() does, in
/// pieces on up to reading.threads threads, each piece into an output that pieces makes. The
/// notes of options are told in file order; a piece's are told when it is joined.
///
/// Memory: besides the opening's, each thread holds the piece it reads and at most two more
/// waiting to be joined, each with a 256 KiB block of the file and up to 1 MiB of gathered
/// output, beyond which it waits for its turn.
PiecesOutcome read_entities_in_pieces(int fd, std::uint64_t size, PolylineOutput& output, PieceOutputs& pieces,
                                      const EntityReadOptions& options, const PieceReading& reading);

}  // namespace polydump
