// Threads started to work beside the calling one, ended by joining them. The ordered jobs of a
// batch and the pieces of one drawing run on them. They start with every signal blocked, so
// that an interrupt's handler runs on the calling thread alone (see interrupt_cleanup.h).
#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace polydump {

class WorkerThreads {
 public:
  /// Starts up to count threads, each running work; fewer when the system refuses a thread,
  /// and then the work is done by those it gave.
  WorkerThreads(unsigned count, const std::function<void()>& work);
  /// Joins them.
  ~WorkerThreads() { join(); }
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  /// Waits for every thread's work to end.
  void join();
  /// How many threads were started.
  unsigned started() const { return static_cast<unsigned>(threads_.size()); }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace polydump
