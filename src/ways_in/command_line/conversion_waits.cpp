#include "ways_in/command_line/conversion_waits.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "platform/system_file.h"
#include "ways_in/command_line/command_options.h"

namespace polydump {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

std::string identity_text(const FileIdentity& identity) {
  return std::to_string(identity.volume) + ":" + std::to_string(identity.index);
}

std::string folded(std::string_view text) {
  std::string letters(text);
  for (char& c : letters) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return letters;
}

// The keys under which the file at path is met: its folder's identity with its folded name
// (its folded path when the folder is unknown), and its own identity when it exists.
std::vector<std::string> file_keys(const std::string& path) {
  std::vector<std::string> keys;
  const std::size_t separator = path.find_last_of(kSeparators);
  const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
  const std::string_view name = std::string_view(path).substr(separator == std::string::npos ? 0 : separator + 1);
  if (const std::optional<FileIdentity> identity = file_identity(folder.c_str())) {
    keys.push_back("name " + identity_text(*identity) + " " + folded(name));
  } else {
    keys.push_back("path " + folded(path));
  }
  if (const std::optional<FileIdentity> identity = file_identity(path.c_str())) {
    keys.push_back("file " + identity_text(*identity));
  }
  return keys;
}

}  // namespace

std::vector<std::size_t> conversion_waits(const std::vector<std::string>& drawings,
                                          const std::vector<std::string>& outputs) {
  std::vector<std::size_t> waits(drawings.size(), 0);
  std::map<std::string, std::size_t> last_met;  // key -> the last conversion that met it
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    // Records on standard output come where one conversion after another would put them,
    // between the lines on standard error of the drawings before and after.
    if (outputs[i] == kStandardStream) waits[i] = i;
    std::vector<std::string> keys;
    for (const std::string& path : {drawings[i], outputs[i]}) {
      if (path == kStandardStream) continue;
      std::vector<std::string> more = file_keys(path);
      keys.insert(keys.end(), more.begin(), more.end());
    }
    for (const std::string& key : keys) {
      auto [at, added] = last_met.try_emplace(key, i);
      if (!added && at->second != i) {
        waits[i] = std::max(waits[i], at->second + 1);
        at->second = i;
      }
    }
  }
  return waits;
}

}  // namespace polydump
