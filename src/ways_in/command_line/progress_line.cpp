#include "ways_in/command_line/progress_line.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/system_file.h"
#include "text/bytes_read.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {
namespace {

// Megabytes of 10^6 bytes with one decimal, as "845.2".
std::string megabytes(double bytes) {
  char text[32];  // 2^64 bytes is some 1.8e13 MB: 14 digits, a point and one more
  return std::string(text, std::to_chars(text, text + sizeof text, bytes / 1e6, std::chars_format::fixed, 1).ptr);
}

}  // namespace

bool shows_progress(const CommandOptions& options) {
  switch (options.progress) {
    case Progress::always:
      return true;
    case Progress::never:
      return false;
    case Progress::automatic:
      break;
  }
  // Records written to a terminal would be written across the line.
  const bool records_out = options.output == kStandardStream ||
                           (options.output.empty() && std::find(options.drawings.begin(), options.drawings.end(),
                                                                kStandardStream) != options.drawings.end());
  return !options.quiet && is_terminal(kStandardError) && !(records_out && !options.list_layers && is_terminal(kStandardOutput));
}

std::string progress_text(std::size_t done, std::size_t drawings, std::uint64_t read, double seconds,
                          std::optional<std::uint64_t> size) {
  std::string text = std::to_string(done) + " of " + std::to_string(drawings) +
                     (drawings == 1 ? " drawing" : " drawings") + " done, " + megabytes(static_cast<double>(read));
  if (size && *size != 0) {
    // Pieces read on past their end, and the word scan's layer list reading a drawing once
    // for each layer, may read more than the file holds.
    const double share = std::min(100.0, 100.0 * static_cast<double>(read) / static_cast<double>(*size));
    text += " of " + megabytes(static_cast<double>(*size)) + " MB read (" + std::to_string(static_cast<int>(share)) +
            " %)";
  } else {
    text += " MB read";
  }
  if (seconds > 0) text += ", " + megabytes(static_cast<double>(read) / seconds) + " MB/s";
  return text;
}

ProgressLine::ProgressLine(std::size_t drawings, std::optional<std::uint64_t> size)
    : drawings_(drawings),
      size_(size),
      read_before_(bytes_read().load(std::memory_order_relaxed)),
      start_(std::chrono::steady_clock::now()) {
  // The line is an aid, not the work: without a thread of its own the run goes on without it.
  try {
    thread_ = std::thread([this] { draw_until_stopped(); });
  } catch (const std::system_error&) {
  }
}

ProgressLine::~ProgressLine() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  thread_.join();
  show_progress("");
}

void ProgressLine::draw_until_stopped() {
  std::unique_lock lock(mutex_);
  auto next = start_ + kFirstAfter;
  while (!stop_.wait_until(lock, next, [this] { return stopping_; })) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const std::uint64_t read = bytes_read().load(std::memory_order_relaxed) - read_before_;
    show_progress(progress_text(done_.load(std::memory_order_relaxed), drawings_, read, seconds, size_));
    next = now + kEvery;
  }
}

}  // namespace polydump
