#include "ways_in/command_line/output_file.h"

#include <cerrno>
#include <random>

#include "platform/system_file.h"
#include "ways_in/command_line/command_options.h"

namespace polydump {
namespace {

constexpr int kStandardOutput = 1;
// Names tried before giving up when each is taken; with 36^6 names, only a folder that fills
// with them by the million runs out.
constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";

// "map1.rak.k3x9q0": the target's name and a random suffix, in the target's folder, so that
// it can take the target's place without a copy.
std::string temporary_name(const std::string& target, std::minstd_rand& random) {
  std::string name = target + ".";
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
  for (int i = 0; i < kSuffixLength; ++i) name += kSuffixCharacters[pick(random)];
  return name;
}

}  // namespace

int OutputFile::open(const std::string& target) {
  target_ = target;
  if (target == kStandardStream) {
    fd_ = kStandardOutput;
    return 0;
  }
  std::minstd_rand random(std::random_device{}());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = temporary_name(target, random);
    fd_ = create_new(name.c_str());
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return 0;
    }
    const int error = errno;
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int OutputFile::commit() {
  if (temporary_.empty()) return 0;
  int error = close_file(fd_);
  fd_ = -1;
  if (error == 0) error = replace_file(temporary_.c_str(), target_.c_str());
  if (error != 0) remove_file(temporary_.c_str());
  temporary_.clear();
  return error;
}

void OutputFile::discard() {
  if (temporary_.empty()) return;
  close_file(fd_);
  fd_ = -1;
  remove_file(temporary_.c_str());
  temporary_.clear();
}

}  // namespace polydump
