// The progress line of a long run: the drawings done of those given, the megabytes read and
// the rate, and for a single drawing of known size its share. A thread of its own draws it
// through show_progress, first after a second and then four times a second, so that a short
// run shows nothing and a long one costs a wake-up now and then; the line is erased when the
// run ends. run_batch keeps one while it converts or lists, when shows_progress says so.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ways_in/command_line/command_options.h"

namespace polydump {

/// Whether a run with options shows the line: on a terminal, or always when asked.
bool shows_progress(const CommandOptions& options);

/// The line: "3 of 10 drawings done, 845.2 MB read, 312.4 MB/s", or for one drawing of known
/// size "0 of 1 drawing done, 845.2 of 1953.1 MB read (43 %), 312.4 MB/s" (MB of 10^6 bytes).
std::string progress_text(std::size_t done, std::size_t drawings, std::uint64_t read, double seconds,
                          std::optional<std::uint64_t> size);

class ProgressLine {
 public:
  /// Starts drawing the line of a run of drawings, the only one of size bytes when known; with
  /// no line at all when the system refuses the thread.
  ProgressLine(std::size_t drawings, std::optional<std::uint64_t> size);
  /// Stops drawing and erases the line.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  /// Counts one more drawing done.
  void drawing_done() { done_.fetch_add(1, std::memory_order_relaxed); }

  // The run is quiet this long, then the line is drawn this often.
  static constexpr std::chrono::milliseconds kFirstAfter{1000};
  static constexpr std::chrono::milliseconds kEvery{250};

 private:
  void draw_until_stopped();

  const std::size_t drawings_;
  const std::optional<std::uint64_t> size_;
  const std::uint64_t read_before_;  // the bytes read before the run began
  const std::chrono::steady_clock::time_point start_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace polydump
