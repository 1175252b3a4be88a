// The progress line of a long run, watched as a person sees it: standard error a pseudo-terminal
// or a pipe, the drawing coming slowly on standard input so that the run lasts longer than the
// second the line waits. The line's text itself is tested in process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

namespace {

// How standard error is given to the program.
enum class ErrorStream { terminal, pipe };

struct Watched {
  int status = -1;
  std::string errors;  // the bytes written to standard error, as the terminal got them
};

// Runs the program in dir with arguments, standard output thrown away, standard input the
// drawing: its first half at once, the rest after more than a second.
Watched run_slowly(const ProgramDir& dir, const std::vector<std::string>& arguments, ErrorStream stream,
                   const std::string& drawing) {
  int input[2];
  if (pipe(input) != 0) return {};
  int error_read = -1, error_write = -1;
  if (stream == ErrorStream::terminal) {
    error_read = posix_openpt(O_RDWR | O_NOCTTY);
    if (error_read < 0 || grantpt(error_read) != 0 || unlockpt(error_read) != 0) return {};
    error_write = open(ptsname(error_read), O_RDWR | O_NOCTTY);
  } else {
    int errors[2];
    if (pipe(errors) != 0) return {};
    error_read = errors[0];
    error_write = errors[1];
  }
  std::vector<std::string> argv_strings{POLYDUMP_EXE};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_WRONLY);
    if (chdir(dir.root().c_str()) != 0 || dup2(input[0], 0) < 0 || dup2(nothing, 1) < 0 || dup2(error_write, 2) < 0) {
      _exit(127);
    }
    close(input[1]);
    close(error_read);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(input[0]);
  close(error_write);
  std::thread feeder([&] {
    const std::size_t half = drawing.size() / 2;
    [[maybe_unused]] ssize_t written = write(input[1], drawing.data(), half);
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    written = write(input[1], drawing.data() + half, drawing.size() - half);
    close(input[1]);
  });
  Watched watched;
  char block[4096];
  // A terminal's reader gets EIO once the program, its last writer, has ended.
  for (ssize_t n; (n = read(error_read, block, sizeof block)) > 0;) watched.errors.append(block, static_cast<std::size_t>(n));
  feeder.join();
  close(error_read);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) watched.status = WEXITSTATUS(status);
  return watched;
}

// What stays on the screen after bytes: a carriage return goes back to the start of the line,
// a line feed to the next one, other bytes are written over what is there; blanks at a line's
// end are not seen.
std::string screen(const std::string& bytes) {
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (const char c : bytes) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else {
      std::string& line = lines.back();
      if (column < line.size()) line[column] = c;
      else line += c;
      ++column;
    }
  }
  std::string text;
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

TEST(Progress, LineOnATerminalOnlyAndErasedBeforeTheSummaries) {
  if (testing_windows_program()) GTEST_SKIP() << "a pseudo-terminal is a POSIX device";
  const std::string drawing = read_file(POLYDUMP_EXAMPLES "/map1.dxf");
  const std::string summaries =
      "map1.dxf -> map1.rak: 2 polylines, 9 vertices on layer \"HA_6292\"\n"
      "standard input -> standard output: 2 polylines, 9 vertices on layer \"HA_6292\"\n";
  struct Case {
    std::vector<std::string> options;
    ErrorStream stream;
    bool shown;
    std::string seen;  // what the screen or the log shows in the end
  };
  const Case cases[] = {
      {{}, ErrorStream::terminal, true, summaries},
      {{"--progress=always"}, ErrorStream::pipe, true, summaries},
      {{}, ErrorStream::pipe, false, summaries},
      {{"--progress", "never"}, ErrorStream::terminal, false, summaries},
      {{"-q"}, ErrorStream::terminal, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options) + (c.stream == ErrorStream::terminal ? " on a terminal" : ""));
    ProgramDir dir;
    dir.write("map1.dxf", drawing);
    std::vector<std::string> arguments{"-j", "1"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {"map1.dxf", "-"});
    const Watched watched = run_slowly(dir, arguments, c.stream, drawing);
    EXPECT_EQ(watched.status, 0) << watched.errors;
    // The first drawing is done at once, the second waits for its second half.
    EXPECT_EQ(watched.errors.find("\r1 of 2 drawings done, 0.0 MB read, ") != std::string::npos, c.shown)
        << watched.errors;
    EXPECT_EQ(screen(watched.errors), c.seen + "\n");
    if (!c.shown) {
      std::string expected = c.seen;
      if (c.stream == ErrorStream::terminal) {
        // The terminal's own line ends.
        expected.clear();
        for (const char ch : c.seen) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
      }
      EXPECT_EQ(watched.errors, expected);
    }
  }
}

}  // namespace
