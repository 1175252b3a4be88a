// Jobs run on several threads at once and told in the order given, as if they had run one
// after another. The command line converts a batch of drawings this way: each drawing's lines
// are told when it and every drawing before it are done.
#pragma once

#include <cstddef>
#include <functional>

namespace polydump {

struct OrderedJobs {
  std::size_t count = 0;  // the jobs are 0 to count - 1
  /// How many jobs must have been told before job i starts, from 0 to i: a job that needs what
  /// those before it do to the world waits for them.
  std::function<std::size_t(std::size_t i)> starts_after;
  /// Does job i, on any of the threads.
  std::function<void(std::size_t i)> run;
  /// Tells what job i did: called for 0, 1, 2 ... in turn, each once its job and all those
  /// before it are done, never for two at once.
  std::function<void(std::size_t i)> tell;
  /// The most jobs started beyond the last one told, for each thread: what waits to be told
  /// stays within that many jobs' results.
  std::size_t ahead_per_thread = 8;
};

/// Runs the jobs on up to threads threads, the calling one among them, starting them in order
/// and never more than jobs.ahead_per_thread for each thread ahead of the last one told;
/// returns when every job is told. With one thread they run and are told
/// one after another. When the system refuses a thread, the jobs run on those it gave.
void run_in_order(const OrderedJobs& jobs, unsigned threads);

}  // namespace polydump
