#include "platform/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace polydump {
namespace {

// One for the point list and one for its picture on each of the 256 threads that a run may
// convert drawings on, the most it writes at once.
constexpr int kSlots = 2 * 256;
// Filled before any interrupt may read them: the handler runs only outside InterruptsHeld,
// and every change of a slot happens inside one.
struct Slot {
  bool used;
  int folder;
  const PathChar* name;  // kept by the file's owner until the slot is forgotten
};
Slot slots[kSlots];

#ifdef _WIN32
SRWLOCK slot_lock = SRWLOCK_INIT;

// Runs on a thread of its own. Returning FALSE hands the event on to the default handler,
// which ends the process as Ctrl-C or the closed window would have. The lock is never given
// back: the process is ending.
BOOL WINAPI on_console_event(DWORD) {
  AcquireSRWLockExclusive(&slot_lock);
  for (const Slot& slot : slots) {
    if (slot.used) DeleteFileW(slot.name);
  }
  return FALSE;
}
#else
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Threads change the slots one at a time, under slots_lock, which a handler cannot wait for.
// The threads that convert drawings beside the main one block every signal, so the handler
// runs on the main thread, outside its own changes: it says the process is ending, then waits
// for a change under way on another thread, which no signal delays. A thread that comes to
// change a slot after that waits for the end. Lock-free atomics, safe in a handler.
std::mutex slots_lock;
std::atomic<int> changing{0};
std::atomic<bool> ending{false};

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

// Async-signal-safe: it only removes files and raises the signal again. SA_RESETHAND has
// put the default action back, which the raised signal then takes.
void on_interrupt(int signal) {
  ending.store(true);
  while (changing.load() != 0) {
  }
  for (const Slot& slot : slots) {
    if (slot.used) unlinkat(slot.folder, slot.name, 0);
  }
  raise(signal);
}
#endif

}  // namespace

void remove_temporaries_on_interrupt() {
#ifdef _WIN32
  SetConsoleCtrlHandler(on_console_event, TRUE);
#else
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  action.sa_mask = interrupt_set();
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kInterrupts) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
#endif
}

InterruptsHeld::InterruptsHeld() {
#ifdef _WIN32
  AcquireSRWLockExclusive(&slot_lock);
#else
  const sigset_t set = interrupt_set();
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
  slots_lock.lock();
  changing.fetch_add(1);
  if (ending.load()) {
    changing.fetch_sub(1);
    for (;;) pause();
  }
#endif
}

InterruptsHeld::~InterruptsHeld() {
#ifdef _WIN32
  ReleaseSRWLockExclusive(&slot_lock);
#else
  changing.fetch_sub(1);
  slots_lock.unlock();
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
#endif
}

int note_temporary(int folder, const PathChar* name) {
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[i];
    if (slot.used) continue;
    slot.name = name;
    slot.folder = folder;
    slot.used = true;
    return i;
  }
  return -1;
}

void forget_temporary(int slot) {
  if (slot >= 0) slots[slot].used = false;
}

}  // namespace polydump
