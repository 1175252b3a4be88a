// The jobs that run side by side and are told in order: every job told once, in order, each
// started only when those it waits for are told and never far ahead of the last one told,
// whatever the threads and the jobs' lengths. The sanitizer build runs it under
// ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "platform/ordered_jobs.h"

namespace {

TEST(OrderedJobs, TellsInOrderAndStartsEachJobAfterThoseItWaitsFor) {
  constexpr std::size_t kJobs = 300;
  for (const unsigned threads : {1u, 2u, 3u, 8u}) {
    SCOPED_TRACE(threads);
    std::atomic<std::size_t> told{0};
    std::vector<std::size_t> told_at_start(kJobs), tells;
    polydump::OrderedJobs jobs;
    jobs.count = kJobs;
    jobs.ahead_per_thread = 3;
    // Every seventh job waits for all before it, every fifth for the one before it.
    jobs.starts_after = [](std::size_t i) { return i % 7 == 0 ? i : i % 5 == 0 ? i - 1 : 0; };
    jobs.run = [&](std::size_t i) {
      told_at_start[i] = told.load();
      // Early jobs last longest, so that later ones are done first and wait to be told.
      std::this_thread::sleep_for(std::chrono::microseconds(i % 13 == 0 ? 2000 : 20));
    };
    jobs.tell = [&](std::size_t i) {
      tells.push_back(i);
      ++told;
    };
    polydump::run_in_order(jobs, threads);

    ASSERT_EQ(tells.size(), kJobs);
    for (std::size_t i = 0; i < kJobs; ++i) {
      EXPECT_EQ(tells[i], i);
      EXPECT_GE(told_at_start[i], jobs.starts_after(i)) << "job " << i;
      EXPECT_LT(i, told_at_start[i] + jobs.ahead_per_thread * threads) << "job " << i << " started too far ahead";
    }
  }
}

}  // namespace
