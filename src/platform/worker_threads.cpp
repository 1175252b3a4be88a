#include "platform/worker_threads.h"

#include <system_error>

#ifndef _WIN32
#include <signal.h>
#endif

namespace polydump {

WorkerThreads::WorkerThreads(unsigned count, const std::function<void()>& work) {
#ifndef _WIN32
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
#endif
  for (unsigned i = 0; i < count; ++i) {
    // The one call here that reports by exception: a system out of threads.
    try {
      threads_.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
#ifndef _WIN32
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
}

void WorkerThreads::join() {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

}  // namespace polydump
