#include "ways_in/command_line/drawing_batch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ordered_jobs.h"
#include "platform/system_file.h"
#include "ways_in/command_line/conversion_waits.h"
#include "ways_in/command_line/drawing_conversion.h"
#include "ways_in/command_line/layer_list.h"
#include "ways_in/command_line/output_name.h"
#include "ways_in/command_line/progress_line.h"
#include "ways_in/command_line/standard_streams.h"

namespace polydump {
namespace {

// What a drawing's turn tells, kept from its conversion or listing until then.
struct DrawingReport {
  bool done = false;
  std::string error_lines;
  std::optional<LayerList> layers;  // for --list-layers, when they could be listed
};

// The size of a single drawing given, for the progress line's share; none for several, or a
// drawing that is no regular file.
std::optional<std::uint64_t> single_drawing_size(const std::vector<std::string>& drawings) {
  if (drawings.size() != 1 || drawings[0] == kStandardStream) return std::nullopt;
  const int fd = open_for_reading(drawings[0].c_str());
  if (fd < 0) return std::nullopt;
  const std::optional<std::uint64_t> size = regular_file_size(fd);
  close_file(fd);
  return size;
}

}  // namespace

bool run_batch(const CommandOptions& options) {
  const std::vector<std::string>& drawings = options.drawings;
  std::vector<std::string> outputs;
  std::vector<std::size_t> waits(drawings.size(), 0);
  if (!options.list_layers) {
    for (const std::string& drawing : drawings) {
      outputs.push_back(options.output.empty() ? default_output(drawing) : options.output);
    }
    waits = conversion_waits(drawings, outputs);
  }

  // The threads are shared among the drawings converted at once: a drawing alone reads its
  // pieces on all of them.
  const unsigned at_once = static_cast<unsigned>(std::min<std::size_t>(drawings.size(), options.jobs));
  const unsigned threads = std::max(1u, options.jobs / at_once);
  std::vector<DrawingReport> reports(drawings.size());
  std::optional<ProgressLine> progress;
  if (shows_progress(options)) progress.emplace(drawings.size(), single_drawing_size(drawings));
  bool all_done = true;
  OrderedJobs jobs;
  jobs.count = drawings.size();
  jobs.starts_after = [&waits](std::size_t i) { return waits[i]; };
  // Enough that a long drawing keeps the other threads busy for a while; each drawing waiting
  // for its turn holds a line or two, or a layer list of up to 8 MiB.
  jobs.ahead_per_thread = options.list_layers ? 2 : 8;
  jobs.run = [&](std::size_t i) {
    HeldErrorLines held;
    DrawingReport& report = reports[i];
    if (options.list_layers) {
      report.layers = layer_list(drawings[i], options, threads);
      report.done = report.layers.has_value();
    } else {
      report.done = convert_drawing(drawings[i], outputs[i], options, threads);
    }
    report.error_lines = held.lines();
  };
  jobs.tell = [&](std::size_t i) {
    DrawingReport& report = reports[i];
    write_errors(report.error_lines);
    if (report.layers && !print_layer_list(drawings[i], *report.layers, drawings.size() > 1)) report.done = false;
    if (!report.done) all_done = false;
    report = {};
    if (progress) progress->drawing_done();
  };
  run_in_order(jobs, options.jobs);
  return all_done;
}

}  // namespace polydump
