/*
 * Ends the process through std::exit, so atexit handlers and static destructors run.
 */
#include "platform/process_exit.h"

#include <cstdlib>

void exit_process(int status) { std::exit(status); }
