#include "ways_in/command_line/reader_runs.h"

#include "readers/words/drawing_scan.h"
#include "readers/words/globals.h"

namespace polydump {

ReadOutcome read_entities_from(int fd, PolylineOutput& output) {
  GroupInput input;
  input.attach(fd);
  ReadOutcome outcome;
  outcome.failure = read_entities(input, output);
  outcome.read_error = input.read_error();
  input.close();
  return outcome;
}

ReadOutcome scan_words_from(int fd, const std::string& code) {
  f1.attach(fd);
  scan_drawing(code.c_str());
  ReadOutcome outcome;
  outcome.read_error = f1.read_error();
  f1.close();
  return outcome;
}

}  // namespace polydump
