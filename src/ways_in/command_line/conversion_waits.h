// What a conversion of a batch waits for when drawings are converted side by side, so that
// the files and the standard streams end as when they are converted one after another: the
// drawing that writes standard output waits for every drawing before it, and a drawing whose
// files an earlier drawing reads or writes waits for that one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace polydump {

/// For each conversion of drawings[i] into outputs[i] ("-" for the standard streams), how
/// many of the conversions before it must be done before it starts: 0 when it may start
/// at once.
///
/// An output is the file at the end of its links; an output that names a descriptor of the
/// process (/dev/stdout) is standard output. Two paths are taken for one file when they name
/// one existing regular file, or one name (letters of any case, as Windows takes them) in one
/// existing folder. A drawing that is a link to nothing yet is taken for the file its links
/// lead to, which an earlier conversion may write (on POSIX: Windows opens no link to nothing).
std::vector<std::size_t> conversion_waits(const std::vector<std::string>& drawings,
                                          const std::vector<std::string>& outputs);

}  // namespace polydump
