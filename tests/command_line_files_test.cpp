// The files a run from the command line writes, tried as a careful user and as an attacker
// would: a device, a pipe or a socket is written as it is and never replaced, a link leads to
// the file it points to, a replaced file keeps its mode, a folder or a file the user may not
// write is refused before the drawing is read, an output that is an input is refused, the new
// file reaches the disk before the rename, and an interrupt leaves no temporary file. Each
// row keeps the directory's listing, the earlier files' bytes among it, as the evidence of
// what changed and of what was not lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;





// A drawing of some 8 MB, read for long enough that a signal comes while it is read.
std::string eight_megabyte_drawing() {
  std::string drawing = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nHA_6292\n";
  for (int i = 0; i < 300000; ++i) drawing += "0\nVERTEX\n8\nHA_6292\n10\n1\n20\n2\n";
  return drawing;
}

void make_fifo(const ProgramDir& dir, const std::string& name) {
  ASSERT_EQ(mkfifo((dir.root() / name).c_str(), 0644), 0) << std::strerror(errno);
}

// A Unix socket's file, which stays when its socket is closed.
void make_socket(const ProgramDir& dir, const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (dir.root() / name).string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  close(fd);
}

// What is waiting in a pipe, read without waiting for more.
std::string drain(int fd) {
  fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string bytes;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
  return bytes;
}

// Whether strace is there and may trace (a container may forbid it).
bool strace_works() { return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; }

// The calls that make the replacement durable, one a line, in the order made.
std::vector<std::string> durability_calls(const std::string& trace) {
  std::vector<std::string> calls;
  for (std::size_t start = 0; start < trace.size();) {
    const std::size_t end = trace.find('\n', start);
    const std::string line = trace.substr(start, end - start);
    for (const char* call : {"fsync(", "rename"}) {
      if (line.find(call) != std::string::npos) calls.push_back(call);
    }
    start = end == std::string::npos ? trace.size() : end + 1;
  }
  return calls;
}


struct Case {
  const char* name;
  Where where;
  Invocation invocation;
  int status;
  std::string errors;
  Files changed;  // the entries that differ after the run; every other one stays as it was
  std::string console = "";
  // Makes what the row needs beside map1.dxf; a reason to leave the row out, or empty.
  std::function<std::string(const ProgramDir&)> prepare = [](const ProgramDir&) { return std::string(); };
  // Looks at what the listing does not show.
  std::function<void(const ProgramDir&, const RunResult&)> check = [](const ProgramDir&, const RunResult&) {};
};


TEST(CommandLineFiles, EveryOutputIsWrittenWhereItBelongsAndNothingIsLost) {
  const std::string records = convert(sample(), "0\n");
  const std::string earlier = "an earlier file";
  const std::string bad_drawing = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nHA_6292\n0\nVERTEX\n10\nx\n";
  const std::string long_name(251, 'n');
  // Root may write any file, as with cp: a read-only file is replaced, keeping its mode. Wine
  // refuses it whoever runs it, as Windows does a file marked read-only.
  const bool replaces_read_only = running_as_root() && !testing_windows_program();
  int fifo = -1;
  ProgramDir trace_dir;

  const auto earlier_file = [&](const std::string& name) {
    return [&, name](const ProgramDir& dir) {
      dir.write(name, earlier);
      return std::string();
    };
  };
  const auto folder = [](const std::string& name) {
    return [name](const ProgramDir& dir) {
      fs::create_directory(dir.root() / name);
      return std::string();
    };
  };
  const auto read_only = [&](const ProgramDir& dir) {
    dir.write("ro.rak", earlier);
    fs::permissions(dir.root() / "ro.rak", fs::perms(0444));
    return std::string();
  };
  const auto kept_mode = [](const std::string& name, unsigned mode) {
    return [name, mode](const ProgramDir& dir, const RunResult&) {
      EXPECT_EQ(static_cast<unsigned>(fs::status(dir.root() / name).permissions()), mode);
    };
  };
  // Wine turns SIGINT into the Ctrl-C event of Windows; the process then ends with a status of
  // its own, and its launcher by the signal.
  const auto interrupted = [&](const char* name, int signal, Where where) {
    return Case{.name = name,
                .where = where,
                .invocation = {.arguments = {"-o", "out.rak", "--svg", "out.svg", "-"},
                               .input = eight_megabyte_drawing(),
                               .signal_halfway = signal},
                .status = -1,
                .errors = "",
                .changed = {},
                .prepare = earlier_file("out.rak"),
                .check = [signal](const ProgramDir&, const RunResult& run) {
                  if (!testing_windows_program()) {
                    EXPECT_EQ(run.signal, signal);
                  }
                }};
  };

  const Case cases[] = {
      // Devices, pipes and sockets: written as they are, by any user.
      {.name = "/dev/null, another user",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "/dev/null", "map1.dxf"}, .unprivileged = true},
       .status = 0,
       .errors = found("map1.dxf", "/dev/null"),
       .changed = {},
       .check = [](const ProgramDir&, const RunResult&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
      {.name = "NUL",
       .where = Where::windows,
       .invocation = {.arguments = {"-o", "NUL", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "NUL"),
       .changed = {}},
      {.name = "CON with no console, as under Wine with the streams redirected",
       .where = Where::windows,
       .invocation = {.arguments = {"-o", "CON", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write CON: Bad file descriptor; nothing is written to CON"),
       .changed = {}},
      {.name = "the picture to /dev/null",
       .where = Where::posix,
       .invocation = {.arguments = {"--svg", "/dev/null", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "map1.rak"),
       .changed = {{"map1.rak", records}}},
      {.name = "the picture to NUL",
       .where = Where::windows,
       .invocation = {.arguments = {"--svg", "NUL", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "map1.rak"),
       .changed = {{"map1.rak", records}}},
      {.name = "/dev/stdout, another user",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "/dev/stdout", "map1.dxf"}, .unprivileged = true},
       .status = 0,
       .errors = found("map1.dxf", "/dev/stdout"),
       .changed = {},
       .console = records},
      {.name = "the picture to a pipe",
       .where = Where::posix,
       .invocation = {.arguments = {"--svg", "/dev/stdout", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write /dev/stdout: the picture's start is written last, which a pipe or a terminal "
                         "cannot take"),
       .changed = {}},
      {.name = "a FIFO",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "pipe.rak", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "pipe.rak"),
       .changed = {},
       .prepare =
           [&](const ProgramDir& dir) {
             make_fifo(dir, "pipe.rak");
             // Read and written here, so that the program's open finds a reader at once.
             fifo = open((dir.root() / "pipe.rak").c_str(), O_RDWR);
             return std::string();
           },
       .check =
           [&](const ProgramDir&, const RunResult&) {
             EXPECT_EQ(drain(fifo), records);
             close(fifo);
           }},
      {.name = "a socket",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "sock.rak", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write sock.rak: No such device or address; nothing is written to sock.rak"),
       .changed = {},
       .prepare =
           [](const ProgramDir& dir) {
             make_socket(dir, "sock.rak");
             return std::string();
           }},
      {.name = "a device node",
       .where = Where::posix_as_root,
       .invocation = {.arguments = {"-o", "null.rak", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "null.rak"),
       .changed = {},
       .prepare =
           [](const ProgramDir& dir) {
             // The null device's numbers, under a name of the directory.
             return mknod((dir.root() / "null.rak").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                        ? std::string()
                        : std::string("mknod: ") + std::strerror(errno);
           }},
      {.name = "a full device",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "/dev/full", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write /dev/full: No space left on device; the point list is incomplete: the part "
                         "already written to /dev/full stays there"),
       .changed = {}},
      {.name = "the picture alone fails",
       .where = Where::posix,
       .invocation = {.arguments = {"--svg", "/dev/full", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write /dev/full: No space left on device; the part already written to /dev/full "
                         "stays there; the point list is complete in map1.rak"),
       .changed = {{"map1.rak", records}}},

      // Links and modes: the file replaced keeps what it was.
      {.name = "a link",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "link.rak", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "link.rak"),
       .changed = {{"maps/real.rak", records}},
       .prepare =
           [&](const ProgramDir& dir) {
             dir.write("maps/real.rak", earlier);
             fs::create_symlink("maps/real.rak", dir.root() / "link.rak");
             return std::string();
           }},
      {.name = "a link to no file yet",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "link.rak", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "link.rak"),
       .changed = {{"new.rak", records}},
       .prepare =
           [](const ProgramDir& dir) {
             fs::create_symlink("new.rak", dir.root() / "link.rak");
             return std::string();
           }},
      {.name = "mode 640, and as root the owner and group",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "m.rak", "map1.dxf"}},
       .status = 0,
       .errors = found("map1.dxf", "m.rak"),
       .changed = {{"m.rak", records}},
       .prepare =
           [&](const ProgramDir& dir) {
             dir.write("m.rak", earlier);
             fs::permissions(dir.root() / "m.rak", fs::perms(0640));
             if (running_as_root() && chown((dir.root() / "m.rak").c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0) {
               return std::string("chown failed");
             }
             return std::string();
           },
       .check =
           [&](const ProgramDir& dir, const RunResult& run) {
             kept_mode("m.rak", 0640)(dir, run);
             struct stat status {};
             ASSERT_EQ(stat((dir.root() / "m.rak").c_str(), &status), 0);
             const unsigned owner = running_as_root() ? kUnprivilegedUser : geteuid();
             const unsigned group = running_as_root() ? kUnprivilegedUser : getegid();
             EXPECT_EQ(status.st_uid, owner);
             EXPECT_EQ(status.st_gid, group);
           }},
      {.name = "a read-only file, the user running the tests",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "ro.rak", "map1.dxf"}},
       .status = replaces_read_only ? 0 : 1,
       .errors = replaces_read_only ? found("map1.dxf", "ro.rak") : failure("cannot write ro.rak: Permission denied"),
       .changed = replaces_read_only ? Files{{"ro.rak", records}} : Files{},
       .prepare = read_only,
       .check = kept_mode("ro.rak", 0444)},
      {.name = "a read-only file, another user",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "ro.rak", "map1.dxf"}, .unprivileged = true},
       .status = 1,
       .errors = failure("cannot write ro.rak: Permission denied"),
       .changed = {},
       .prepare = read_only},
      {.name = "a folder that takes no new file",
       .where = Where::posix,
       .invocation = {.arguments = {"-o", "locked/m.rak", "map1.dxf"}, .unprivileged = true},
       .status = 1,
       .errors = failure("cannot replace locked/m.rak: its folder takes no new file: Permission denied"),
       .changed = {},
       .prepare =
           [&](const ProgramDir& dir) {
             dir.write("locked/m.rak", earlier);
             fs::permissions(dir.root() / "locked", fs::perms(0555));
             return std::string();
           },
       .check =
           [](const ProgramDir& dir, const RunResult&) {
             fs::permissions(dir.root() / "locked", fs::perms(0755));
           }},

      // Names that no file can be written under, refused before the drawing is read.
      {.name = "an existing folder",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "outdir", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write outdir: Is a directory"),
       .changed = {},
       .prepare = folder("outdir")},
      {.name = "a folder's name",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "od/", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write od/: Is a directory"),
       .changed = {}},
      {.name = "the current folder",
       .where = Where::both,
       .invocation = {.arguments = {"-o", ".", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write .: Is a directory"),
       .changed = {}},
      {.name = "the picture in a folder, no point list either",
       .where = Where::both,
       .invocation = {.arguments = {"--svg", "outdir", "map1.dxf"}},
       .status = 1,
       .errors = failure("cannot write outdir: Is a directory"),
       .changed = {},
       .prepare = folder("outdir")},
      {.name = "the longest name a file can have",
       .where = Where::posix,
       .invocation = {.arguments = {long_name + ".dxf"}},
       .status = 0,
       .errors = found(long_name + ".dxf", long_name + ".rak"),
       .changed = {{long_name + ".rak", records}},
       .prepare =
           [&](const ProgramDir& dir) {
             dir.write(long_name + ".dxf", sample());
             return std::string();
           }},
      {.name = "a failure says what became of each output",
       .where = Where::both,
       .invocation = {.arguments = {"--svg", "bad.svg", "bad.dxf"}},
       .status = 1,
       .errors = failure("bad.dxf: line 12: expected a number as the value of group 10; the point list is "
                         "incomplete: bad.rak is left as it was; bad.svg is not created"),
       .changed = {},
       .prepare =
           [&](const ProgramDir& dir) {
             dir.write("bad.dxf", bad_drawing);
             dir.write("bad.rak", earlier);
             return std::string();
           }},

      // An output that is an input.
      {.name = "the point list is standard input",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "map1.dxf", "-"}, .input_file = "map1.dxf"},
       .status = 1,
       .errors = failure("standard input: the output map1.dxf is the drawing itself; nothing is converted"),
       .changed = {}},
      {.name = "the picture is standard input",
       .where = Where::both,
       .invocation = {.arguments = {"--svg", "map1.dxf", "-"}, .input_file = "map1.dxf"},
       .status = 1,
       .errors = failure("standard input: the picture map1.dxf is that file itself; nothing is done"),
       .changed = {}},
      {.name = "standard output is the drawing",
       .where = Where::both,
       .invocation = {.arguments = {"-o", "-", "map1.dxf"}, .output_file = "map1.dxf"},
       .status = 1,
       .errors = failure("map1.dxf: the output standard output is the drawing itself; nothing is converted"),
       .changed = {}},

      // A drawing that can be read only once.
      {.name = "the word scan's layers of a FIFO",
       .where = Where::posix,
       .invocation = {.arguments = {"--list-layers", "-r", "words", "pipe.dxf"}},
       .status = 1,
       .errors = failure("pipe.dxf: --list-layers with --reader words reads a drawing once for each layer, which a "
                         "pipe or a device cannot give; its layers are not listed"),
       .changed = {},
       .prepare =
           [](const ProgramDir& dir) {
             make_fifo(dir, "pipe.dxf");
             return std::string();
           }},
      {.name = "the word scan's layers of a pipe by its name",
       .where = Where::posix,
       .invocation = {.arguments = {"--list-layers", "-r", "words", "/dev/stdin"}, .input = sample()},
       .status = 1,
       .errors = failure("/dev/stdin: --list-layers with --reader words reads a drawing once for each layer, which "
                         "a pipe or a device cannot give; its layers are not listed"),
       .changed = {}},
      {.name = "no hint from a second reading of a pipe",
       .where = Where::posix,
       .invocation = {.arguments = {"-r", "words", "-l", "NOPE", "-o", "-", "/dev/stdin"}, .input = sample()},
       .status = 0,
       .errors = "/dev/stdin -> standard output: nothing on layer \"NOPE\"\n",
       .changed = {},
       .console = convert(sample(), "2\nNOPE\n")},

      // The new file on the disk before the rename, and the rename after it.
      {.name = "flushed before and after the rename",
       .where = Where::posix,
       .invocation = {.arguments = {"map1.dxf"},
                      // The leak checker of a sanitizer build cannot run under a tracer.
                      .wrapper = {"strace", "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                                  "trace=fsync,rename,renameat,renameat2", "-o", (trace_dir.root() / "trace").string()}},
       .status = 0,
       .errors = found("map1.dxf", "map1.rak"),
       .changed = {{"map1.rak", records}},
       .prepare =
           [](const ProgramDir&) {
             return strace_works() ? std::string() : std::string("strace is missing or may not trace");
           },
       .check =
           [&](const ProgramDir&, const RunResult&) {
             EXPECT_EQ(durability_calls(trace_dir.read("trace")), (std::vector<std::string>{"fsync(", "rename", "fsync("}));
           }},

      // Interrupts: the temporary files go, the earlier file stays, the signal ends the run.
      interrupted("SIGINT (Ctrl-C) while the drawing is read", SIGINT, Where::both),
      interrupted("SIGTERM while the drawing is read", SIGTERM, Where::posix),
      interrupted("SIGHUP while the drawing is read", SIGHUP, Where::posix),
  };
  for (const Case& c : cases) {
    if (!runs_here(c.where)) continue;
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.write("map1.dxf", sample());
    if (const std::string reason = c.prepare(dir); !reason.empty()) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << reason << "\n";
      continue;
    }
    Files expected = dir.entries();
    for (const auto& [path, bytes] : c.changed) expected[path] = bytes;
    const RunResult run = dir.run(c.invocation);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.console, c.console);
    c.check(dir, run);
    EXPECT_EQ(dir.entries(), expected);
  }
}

}  // namespace
