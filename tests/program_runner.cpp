#include "program_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// No conversion in the suite takes more than a fraction of this; a run that does has hung.
constexpr auto kRunLimit = std::chrono::seconds(60);

// Names a program that runs the Windows program in the current directory, under Wine.
constexpr const char* kWindowsLauncher = "POLYDUMP_WINDOWS_LAUNCHER";

// What is written to the program's standard input at once: a pipe's size.
constexpr std::size_t kInputPiece = 64 << 10;

}  // namespace

ProgramDir::ProgramDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "polydump-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void ProgramDir::write(const std::string& relative, const std::string& bytes) const {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ProgramDir::read(const std::string& relative) const { return read_file(root_ / relative); }

bool ProgramDir::exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }

std::map<std::string, std::string> ProgramDir::entries() const {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    const std::string relative = entry.path().lexically_relative(root_).string();
    if (entry.is_symlink()) {
      found[relative] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      found[relative] = "<folder>";
    } else if (entry.is_fifo()) {
      found[relative] = "<fifo>";
    } else if (entry.is_socket()) {
      found[relative] = "<socket>";
    } else if (entry.is_character_file() || entry.is_block_file()) {
      found[relative] = "<device>";
    } else {
      found[relative] = read_file(entry.path());
    }
  }
  return found;
}

std::map<std::string, std::string> with_folders(std::map<std::string, std::string> files) {
  std::map<std::string, std::string> entries = files;
  for (const auto& [path, bytes] : files) {
    for (auto folder = std::filesystem::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
      entries[folder.string()] = "<folder>";
    }
  }
  return entries;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool testing_windows_program() { return std::getenv(kWindowsLauncher) != nullptr; }

namespace {

// Gives the directory and everything in it to the unprivileged user, who is to run there.
void give_to_unprivileged_user(const std::filesystem::path& root) {
  if (chown(root.c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0) throw std::runtime_error("chown failed");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0) {
      throw std::runtime_error("chown failed");
    }
  }
}

// In the child, before the program starts: the standard streams, the user, the limits and
// the signals as the invocation asks. False when one cannot be set.
bool set_up_child(const Invocation& invocation, const std::filesystem::path& root, int input, int output,
                  int errors) {
  if (chdir(root.c_str()) != 0) return false;
  if (!invocation.input_file.empty()) input = open(invocation.input_file.c_str(), O_RDONLY);
  if (!invocation.output_file.empty()) output = open(invocation.output_file.c_str(), O_WRONLY | O_APPEND);
  if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(errors, STDERR_FILENO) < 0) {
    return false;
  }
  if (invocation.output_limit != 0) {
    const rlimit limit{invocation.output_limit, invocation.output_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  if (invocation.unprivileged && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedUser) != 0 || setuid(kUnprivilegedUser) != 0)) {
    return false;
  }
  // As a shell starts a command in the foreground, whatever the test runner ignores, in a
  // process group of its own, which a signal reaches whole: Wine's program below its launcher.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  return setpgid(0, 0) == 0;
}

}  // namespace

RunResult ProgramDir::run(const Invocation& invocation) const {
  const char* const launcher = std::getenv(kWindowsLauncher);
  const char* const program = launcher ? launcher : POLYDUMP_EXE;
  std::vector<char*> argv;
  for (const std::string& part : invocation.wrapper) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(const_cast<char*>(program));
  for (const std::string& argument : invocation.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (invocation.unprivileged && geteuid() == 0) give_to_unprivileged_user(root_);
  int to_child[2], from_child[2], errors_from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors_from_child) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // Closed before the program starts, so that its very first write finds no reader.
  if (invocation.output_closed) close(from_child[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!set_up_child(invocation, root_, to_child[0], from_child[1], errors_from_child[1])) _exit(127);
    for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors_from_child[0],
                         errors_from_child[1]}) {
      close(fd);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  close(errors_from_child[1]);

  // Feed the input and collect both outputs together, so that no pipe can fill up and stall
  // the other side.
  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  const std::string& input_bytes = invocation.input;
  std::size_t fed = 0;
  int signal_to_send = invocation.signal_halfway;
  int input = to_child[1];
  if (input_bytes.empty()) {
    close(input);
    input = -1;
  }
  struct Output {
    int fd;
    std::string* bytes;
  };
  Output outputs[] = {{invocation.output_closed ? -1 : from_child[0], &result.console},
                      {errors_from_child[0], &result.errors}};
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  for (;;) {
    // Negative descriptors are left out of a poll.
    pollfd fds[3] = {{outputs[0].fd, POLLIN, 0}, {outputs[1].fd, POLLIN, 0}, {input, POLLOUT, 0}};
    if (outputs[0].fd < 0 && outputs[1].fd < 0) break;
    poll(fds, 3, 1000);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (input >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      // A piece at a time, so that the program is seen half way through its input.
      const ssize_t n = ::write(input, input_bytes.data() + fed, std::min(input_bytes.size() - fed, kInputPiece));
      if (n > 0) fed += static_cast<std::size_t>(n);
      if (n < 0 || fed == input_bytes.size()) {
        close(input);
        input = -1;
      }
      if (signal_to_send != 0 && fed >= input_bytes.size() / 2) {
        kill(-pid, signal_to_send);
        signal_to_send = 0;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t n = ::read(outputs[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        outputs[i].bytes->append(chunk, static_cast<std::size_t>(n));
      } else {
        close(outputs[i].fd);
        outputs[i].fd = -1;
      }
    }
  }
  if (input >= 0) close(input);
  for (const Output& output : outputs) {
    if (output.fd >= 0) close(output.fd);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.peak_kib = usage.ru_maxrss;
  return result;
}

std::string convert(const std::string& drawing, const std::string& menu_reply) {
  ProgramDir dir;
  dir.write("images/coast/map1.dxf", drawing);
  const RunResult run = dir.run(std::string("coast\nmap1\nmap1pts\n") + menu_reply);
  if (run.status != 0) return "exit status " + std::to_string(run.status);
  return dir.read("images/coast/map1pts.rak");
}

std::string sample() { return read_file(POLYDUMP_EXAMPLES "/map1.dxf"); }

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

bool running_as_root() { return geteuid() == 0; }

bool runs_here(Where where) {
  if (testing_windows_program()) return where == Where::both || where == Where::windows;
  return where == Where::posix || where == Where::both || (where == Where::posix_as_root && running_as_root());
}
