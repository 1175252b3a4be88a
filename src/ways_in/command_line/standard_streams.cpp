#include "ways_in/command_line/standard_streams.h"

#include <cstring>

#include "platform/system_file.h"

namespace polydump {
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

thread_local HeldErrorLines* held_lines = nullptr;

}  // namespace

void prepare_standard_streams() {
  [[maybe_unused]] static const bool prepared = [] {
    use_binary_mode(kStandardOutput);
    use_binary_mode(kStandardError);
    survive_refused_writes();
    return true;
  }();
}

int write_output(std::string_view text) {
  prepare_standard_streams();
  return write_all(kStandardOutput, text.data(), text.size());
}

void tell(std::string_view message) { write_error_line("seawrack_polydump: " + std::string(message)); }

void write_error_line(std::string_view line) {
  std::string text(line);
  text += '\n';
  if (held_lines != nullptr) {
    held_lines->lines_ += text;
    return;
  }
  write_errors(text);
}

void write_errors(std::string_view lines) {
  prepare_standard_streams();
  // Nothing is left to tell a failure to when standard error itself cannot be written.
  write_all(kStandardError, lines.data(), lines.size());
}

HeldErrorLines::HeldErrorLines() { held_lines = this; }

HeldErrorLines::~HeldErrorLines() { held_lines = nullptr; }

std::string error_text(int error) { return std::strerror(error); }

}  // namespace polydump
