// The temporary files that an interrupt removes before the process ends: Ctrl-C, the SIGTERM of
// a kill, the SIGHUP of a closed terminal (on Windows Ctrl-C, Ctrl-Break and a closed console
// window). ReplacementFile notes its files here; the command line installs the handlers. A
// SIGKILL cannot be caught, and leaves them.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace polydump {

/// From now on an interrupt removes the noted files and then ends the process as it would
/// have without a handler (on POSIX by the same signal, a shell's status 128 + its number).
/// A signal that the process was started ignoring, as under nohup, stays ignored.
void remove_temporaries_on_interrupt();

/// Holds interrupts off while it lives, so that a file is created and noted, or removed or
/// renamed and forgotten, in one step that a handler never sees half done, whichever thread
/// takes it.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t saved_;  // the signal mask before
#endif
};

#ifdef _WIN32
using PathChar = wchar_t;  // the wide calls' paths
#else
using PathChar = char;
#endif

/// Notes a temporary file: name inside the folder open on folder (POSIX), or the whole path
/// as the wide calls take it (Windows, where folder is unused). The name is read where it
/// stands, and must stay there unchanged until it is forgotten. The slot to forget it by, or -1
/// when no slot is free.
int note_temporary(int folder, const PathChar* name);
/// Forgets the file of slot, which has been removed or put in place.
void forget_temporary(int slot);

}  // namespace polydump
