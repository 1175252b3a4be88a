#include "ways_in/standard_streams.h"

#include <cstring>

#include "platform/system_file.h"

namespace polydump {
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Both streams in binary mode, and a write to a pipe that nobody reads an error instead of
// the end of the process, before the first write.
void prepare_streams() {
  [[maybe_unused]] static const bool prepared = [] {
    use_binary_mode(kStandardOutput);
    use_binary_mode(kStandardError);
    survive_refused_writes();
    return true;
  }();
}

}  // namespace

int write_output(std::string_view text) {
  prepare_streams();
  return write_all(kStandardOutput, text.data(), text.size());
}

void tell(std::string_view message) { write_error_line("seawrack_polydump: " + std::string(message)); }

void write_error_line(std::string_view line) {
  prepare_streams();
  std::string text(line);
  text += '\n';
  // Nothing is left to tell a failure to when standard error itself cannot be written.
  write_all(kStandardError, text.data(), text.size());
}

std::string error_text(int error) { return std::strerror(error); }

}  // namespace polydump
