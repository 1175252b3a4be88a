// One drawing read by several threads, each taking pieces of the file in turn. The opening, up
// to the ENTITIES section, is read first on its own, into the drawing's output. Then each piece
// is read from where it begins (piece_start.h) to where the next one does, and only produces:
// its output gathered in chunks (piece_gathering.h), a few at a time, and one last word on why
// it stopped. One writer, the calling thread, takes the pieces in file order and hands their
// chunks to the drawing's output as they come, so that the output is byte for byte that of
// one pass, the same first failure at the same line included. A piece assumes that it starts
// in the ENTITIES section with the opening's blocks; where the piece before it ends otherwise
// (it left the section, or the next piece did not begin between two of its groups), or where
// the drawing ends in it (its end, its EOF group, a Ctrl-Z, a failure), the writer cancels the
// pieces after it and, unless the drawing ended, reads on alone through that piece to the
// end. The command line reads a large regular file this way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "readers/entities/entity_reader.h"
#include "records/drawing_output.h"

namespace polydump {

struct PieceReading {
  // Pieces of 2 MiB: some thousand groups each, so that finding where a piece begins and
  // setting it up cost next to nothing, and few enough bytes that a piece waiting for its turn
  // holds little.
  static constexpr std::uint64_t kDefaultPieceSize = std::uint64_t{2} << 20;
  // A smaller drawing is read in one pass: it takes some 15 ms, which setting up the pieces
  // and their threads would hardly shorten.
  static constexpr std::uint64_t kSmallestInPieces = std::uint64_t{16} << 20;
  // Chunks of 192 KiB, some 7000 records: handed on before they fill the 256 KiB block they
  // are gathered in, so that each takes one block, written in one write.
  static constexpr std::size_t kDefaultChunkSize = std::size_t{192} << 10;

  unsigned threads = 1;
  // The tests make pieces a few bytes long, so that a piece begins at every kind of place,
  // and chunks as small, so that every piece fills its chunks and waits for its turn.
  std::uint64_t piece_size = kDefaultPieceSize;
  std::size_t chunk_size = kDefaultChunkSize;
};

struct PiecesOutcome {
  EntityReadFailure failure;
  int read_error = 0;  // the errno of a failed read of the drawing, 0 when none failed
};

/// Reads the regular file of size bytes open on fd into output as read_entities() does, in
/// pieces on up to reading.threads threads besides the calling one, which writes. The notes of
/// options are told in file order, on the calling thread.
///
/// Memory: besides the opening's, each thread holds the piece it reads and at most one more
/// waiting for the writer, each with a block of the file of up to 256 KiB and at most three
/// chunks of its output.
PiecesOutcome read_entities_in_pieces(int fd, std::uint64_t size, DrawingOutput& output,
                                      const EntityReadOptions& options, const PieceReading& reading);

}  // namespace polydump
