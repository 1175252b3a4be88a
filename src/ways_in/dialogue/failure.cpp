/*
 * Ends a failed dialogue run: shows the message, closes whichever of f1 and f2 is open, and exits
 * with kExitFailure.
 */
#include "ways_in/dialogue/failure.h"

#include "platform/console.h"
#include "platform/process_exit.h"
#include "readers/words/globals.h"

void fail(std::string_view message, std::string_view arg) {
  polydump::console_write(message, arg);
  end_failed_run();
}

void end_failed_run() {
  if (f1.is_open()) f1.close();
  if (f2.is_open()) f2.close();
  exit_process(kExitFailure);
}
