#include "ways_in/command_line/standard_streams.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/system_file.h"

namespace polydump {
namespace {

thread_local HeldErrorLines* held_lines = nullptr;

// The writes to both streams, one at a time, the progress line shown and its width on the
// screen, 0 when none is shown.
std::mutex writing;
std::string progress_shown;
std::size_t progress_width = 0;

// The progress line overwritten with blanks, the cursor back at its start; under writing.
void erase_progress() {
  if (progress_width == 0) return;
  const std::string blank = "\r" + std::string(progress_width, ' ') + "\r";
  write_all(kStandardError, blank.data(), blank.size());
  progress_shown.clear();
  progress_width = 0;
}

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
  const std::lock_guard lock(writing);
  erase_progress();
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
  const std::lock_guard lock(writing);
  erase_progress();
  // Nothing is left to tell a failure to when standard error itself cannot be written.
  write_all(kStandardError, lines.data(), lines.size());
}

void show_progress(std::string_view line) {
  prepare_standard_streams();
  const std::lock_guard lock(writing);
  if (line.empty()) return erase_progress();
  // The same line is not written again, to a log in particular.
  if (line == progress_shown) return;
  // The new line over the old one, and blanks over what is left of a longer one.
  const std::size_t width = std::max(line.size(), progress_width);
  const std::string text = "\r" + std::string(line) + std::string(width - line.size(), ' ');
  write_all(kStandardError, text.data(), text.size());
  progress_shown = line;
  progress_width = width;
}

HeldErrorLines::HeldErrorLines() { held_lines = this; }

HeldErrorLines::~HeldErrorLines() { held_lines = nullptr; }

std::string error_text(int error) { return std::strerror(error); }

}  // namespace polydump
