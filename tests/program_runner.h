// Runs the built program as a user would: in a temporary directory of its own, with its
// arguments, with answers or a drawing piped to its standard input, its standard output,
// standard error and exit status captured. When the environment names a
// POLYDUMP_WINDOWS_LAUNCHER, that runs the Windows program in its place, with the directory's
// images/ as C:\images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "record_lines.h"

struct RunResult {
  int status = -1;      // exit status, or -1 when the program did not exit normally
  int signal = 0;       // the signal that ended the program, 0 when it exited
  std::string console;  // everything written to standard output
  std::string errors;   // everything written to standard error
  long peak_kib = 0;    // the most memory the program held, as the system counts it (ru_maxrss)
};

// One start of the program.
struct Invocation {
  std::vector<std::string> arguments{};  // none: the dialogue
  std::string input{};                   // standard input, closed after it
  // A non-zero output_limit is the largest file, in bytes, that the program may write
  // (RLIMIT_FSIZE); a write past it fails as on a full disk.
  std::uint64_t output_limit = 0;
  bool output_closed = false;  // standard output a pipe that nobody reads
  // Standard input read from this file of the directory instead of a pipe; standard output
  // appended to this one, as ">>" does.
  std::string input_file{};
  std::string output_file{};
  // Run as the user nobody when the tests run as root, with the directory given to nobody;
  // as the user running the tests otherwise.
  bool unprivileged = false;
  // A signal sent to the program, and whatever runs it, once half of the input has been fed
  // to it; 0 for none.
  int signal_halfway = 0;
  std::vector<std::string> wrapper{};  // a program that runs the program, such as strace and its options
};

class ProgramDir {
 public:
  ProgramDir();
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  const std::filesystem::path& root() const { return root_; }
  /// Writes bytes to the file at relative, creating its directories.
  void write(const std::string& relative, const std::string& bytes) const;
  /// The bytes of the file at relative; empty when missing.
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  /// Every entry below root() by relative path: a file's bytes, "-> target" for a symbolic
  /// link, "<folder>" for a folder, "<fifo>", "<socket>" or "<device>" for the others.
  std::map<std::string, std::string> entries() const;
  /// Runs the program in root().
  RunResult run(const Invocation& invocation) const;
  /// Runs the dialogue in root() with answers as standard input, within output_limit as an
  /// Invocation has it.
  RunResult run(const std::string& answers, std::uint64_t output_limit = 0) const {
    return run(Invocation{{}, answers, output_limit});
  }

 private:
  std::filesystem::path root_;
};

/// Whether the runs go to the Windows program through POLYDUMP_WINDOWS_LAUNCHER.
bool testing_windows_program();

/// The user id that an unprivileged Invocation runs as when the tests run as root.
inline constexpr unsigned kUnprivilegedUser = 65534;

/// What ProgramDir::entries() gives for a directory that holds files (relative path, bytes):
/// the files and every folder on their paths.
std::map<std::string, std::string> with_folders(std::map<std::string, std::string> files);

/// The bytes of a file outside the temporary directory.
std::string read_file(const std::filesystem::path& path);

/// Answers of the main road: folder "coast", input "map1", output "map1pts", choice 0.
inline constexpr const char* kMainAnswers = "coast\nmap1\nmap1pts\n0\n";

/// Converts drawing with the answers of the main road and the given menu reply; the records.
std::string convert(const std::string& drawing, const std::string& menu_reply = "0\n");

/// The bytes of the sample drawing, examples/map1.dxf.
std::string sample();

/// text, times times over.
std::string repeated(const std::string& text, int times);

/// The line that a run given no drawing, or an option it does not know, ends with.
inline const std::string kUsage = "usage: seawrack_polydump [OPTIONS] DRAWING...  (--help lists the options)\n";

/// A drawing with a y that is no number on line 12.
inline const std::string kBadDrawing = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nHA_6292\n0\nVERTEX\n10\nx\n";

/// What the command line tells of the sample converted from drawing to output.
inline std::string found(const std::string& drawing, const std::string& output) {
  return drawing + " -> " + output + ": 2 polylines, 9 vertices on layer \"HA_6292\"\n";
}

/// A message of the command line, as standard error shows it.
inline std::string failure(const std::string& message) { return "seawrack_polydump: " + message + "\n"; }

/// Runs the program in a directory that holds files, with arguments and standard input.
struct ProgramRun {
  ProgramDir dir;
  RunResult result;
  ProgramRun(const std::map<std::string, std::string>& files, std::vector<std::string> arguments,
             std::string input = "") {
    for (const auto& [path, bytes] : files) dir.write(path, bytes);
    result = dir.run(Invocation{std::move(arguments), std::move(input)});
  }
};

/// Where a case of the command line's files runs.
enum class Where {
  posix,          // the case has no Windows counterpart, or Wine cannot show it
  posix_as_root,  // it needs root to be made (a device node)
  both,           // the native program and the Windows one under Wine
  windows,        // Windows names (NUL)
};

/// Whether the tests run as root.
bool running_as_root();

/// Whether a case for where runs against the program under test.
bool runs_here(Where where);
