#include "platform/ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#endif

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
      Turn turn(*this, job);
      jobs_.run(job, turn);
      lock.lock();
      done_[job] = true;
      tell_what_is_done(lock);
    }
  }

 private:
  class Turn : public JobTurn {
   public:
    Turn(Turns& turns, std::size_t job) : turns_(turns), job_(job) {}
    void wait() override {
      std::unique_lock lock(turns_.mutex_);
      turns_.changed_.wait(lock, [this] { return turns_.told_ == job_; });
    }

   private:
    Turns& turns_;
    std::size_t job_;
  };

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
  std::vector<std::jthread> helpers;
#ifndef _WIN32
  // The helpers start with every signal blocked, so that an interrupt's handler runs on the
  // calling thread alone (see interrupt_cleanup.h).
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
#endif
  for (unsigned i = 1; i < threads && i < jobs.count; ++i) {
    // The one call here that reports by exception: a system out of threads.
    try {
      helpers.emplace_back([&turns] { turns.work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
#ifndef _WIN32
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
  turns.work();
}

}  // namespace polydump
