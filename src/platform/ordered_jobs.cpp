#include "platform/ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/worker_threads.h"

namespace polydump {
namespace {

class Turns {
 public:
  Turns(const OrderedJobs& jobs, unsigned threads)
      : jobs_(jobs), ahead_(std::max<std::size_t>(jobs.ahead_per_thread, 1) * threads), done_(jobs.count, false) {}

  // Takes jobs in order and runs them until none is left to take.
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return next_ == jobs_.count || may_start(next_); });
      if (next_ == jobs_.count) return;
      const std::size_t job = next_++;
      lock.unlock();
      jobs_.run(job);
      lock.lock();
      done_[job] = true;
      tell_what_is_done(lock);
    }
  }

 private:
  bool may_start(std::size_t job) const { return told_ >= jobs_.starts_after(job) && job < told_ + ahead_; }

  // Tells every job done from the first not told on. One thread tells at a time, outside the
  // lock, so that the others take and finish jobs meanwhile (telling a piece writes its
  // records); the teller tells what they finish before it stops.
  void tell_what_is_done(std::unique_lock<std::mutex>& lock) {
    if (telling_) return;
    telling_ = true;
    while (told_ < jobs_.count && done_[told_]) {
      const std::size_t job = told_;
      lock.unlock();
      jobs_.tell(job);
      lock.lock();
      ++told_;
      changed_.notify_all();
    }
    telling_ = false;
  }

  const OrderedJobs& jobs_;
  const std::size_t ahead_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> done_;
  std::size_t next_ = 0;  // the next job to start
  std::size_t told_ = 0;  // the jobs told so far
  bool telling_ = false;  // a thread is telling jobs
};

}  // namespace

void run_in_order(const OrderedJobs& jobs, unsigned threads) {
  if (threads == 0) threads = 1;
  Turns turns(jobs, threads);
  const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(threads - 1, jobs.count == 0 ? 0 : jobs.count - 1));
  WorkerThreads workers(helpers, [&turns] { turns.work(); });
  turns.work();
}

}  // namespace polydump
