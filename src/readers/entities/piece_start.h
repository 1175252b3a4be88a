// Where a piece of a drawing begins its reading when several threads read one drawing, each
// taking pieces of the file: found from the piece's bytes alone, so that the thread of a piece
// and the thread of the piece before it find the same place, one to start and one to stop.
#pragma once

#include <cstdint>
#include <optional>

namespace polydump {

/// The offset of the group-code line where the piece [from, to) of the regular file open on
/// fd begins its reading; none when the piece holds no such place, and then the piece before
/// reads on through it.
///
/// The first line from from on that is not an integer cannot be a group code, so it is a value
/// and the line before it (when that lies in the piece) its group code. From that group on,
/// group by group, the place is the first group 0 that does not continue the entity before it
/// (a VERTEX or a SEQEND does), its code line starting before to. A group-code line that is
/// not an integer there means no place.
std::optional<std::uint64_t> piece_start(int fd, std::uint64_t from, std::uint64_t to);

}  // namespace polydump
