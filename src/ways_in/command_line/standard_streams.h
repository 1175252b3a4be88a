// Standard output and standard error as the command line writes them: the bytes as given,
// with line feeds alone on every system, so that a script reads the same text on Windows.
// Used for the layer lists, the help, the messages, the summary lines and the progress line,
// which is erased before anything else is written, so that it never mixes with them.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

/// Sets both streams to pass their bytes unchanged (binary mode on Windows) and makes a write
/// to a pipe that nobody reads fail with an error instead of ending the process. Done before
/// anything is written to either.
void prepare_standard_streams();

/// Writes text to standard output; 0, or the errno of a failed write (a closed pipe).
int write_output(std::string_view text);

/// Writes the program's name, message and a line feed to standard error.
void tell(std::string_view message);

/// Writes line and a line feed to standard error, or keeps them when the thread holds its
/// lines (HeldErrorLines).
void write_error_line(std::string_view line);

/// Writes lines, each with its line feed, to standard error as they are.
void write_errors(std::string_view lines);

/// Shows line on standard error as the progress line, over the one shown (a carriage return
/// before it, no line feed after it), unless it is that one; an empty line erases it. Anything else
/// written to either stream first erases it until it is shown again. Safe from any thread.
void show_progress(std::string_view line);

/// While one lives, the lines that its thread would write to standard error are kept in it
/// instead, so that a drawing converted beside others tells them in its turn.
class HeldErrorLines {
 public:
  HeldErrorLines();
  ~HeldErrorLines();
  HeldErrorLines(const HeldErrorLines&) = delete;
  HeldErrorLines& operator=(const HeldErrorLines&) = delete;

  /// The lines kept so far, each with its line feed.
  const std::string& lines() const { return lines_; }

 private:
  friend void write_error_line(std::string_view line);
  std::string lines_;
};

/// The system's words for an errno value, as "No such file or directory".
std::string error_text(int error);

}  // namespace polydump
