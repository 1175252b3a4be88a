#include "ways_in/command_line/conversion_waits.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/output_target.h"
#include "ways_in/command_line/command_options.h"

namespace polydump {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

std::string identity_text(const FileIdentity& identity) {
  return std::to_string(identity.volume) + ":" + std::to_string(identity.index_high) + ":" +
         std::to_string(identity.index);
}

std::string folded(std::string_view text) {
  std::string letters(text);
  for (char& c : letters) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return letters;
}

// The keys under which the file at path is met: its folder's identity with its folded name
// (its folded path when the folder is unknown), and its own identity when it is a file.
void add_keys(const std::string& path, std::vector<std::string>& keys) {
  const std::size_t separator = path.find_last_of(kSeparators);
  const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
  const std::string_view name = std::string_view(path).substr(separator == std::string::npos ? 0 : separator + 1);
  if (const std::optional<FileIdentity> identity = folder_at(folder.c_str())) {
    keys.push_back("name " + identity_text(*identity) + " " + folded(name));
  } else {
    keys.push_back("path " + folded(path));
  }
  if (const std::optional<FileIdentity> identity = regular_file_at(path.c_str())) {
    keys.push_back("file " + identity_text(*identity));
  }
}

// The keys of a drawing: its own, and where it is a link to nothing yet, those of the file
// its links lead to, which a conversion before it may make.
void add_drawing_keys(const std::string& drawing, std::vector<std::string>& keys) {
  add_keys(drawing, keys);
  OutputTarget target;
  if (inspect_output_target(drawing, target) == 0 && target.kind == TargetKind::missing) add_keys(target.path, keys);
}

// Whether what output names takes the process's own descriptors: "-", /dev/stdout and the like.
// Otherwise adds the keys of the file it writes: the one at the end of its links.
bool writes_descriptor(const std::string& output, std::vector<std::string>& keys) {
  if (output == kStandardStream) return true;
  OutputTarget target;
  if (inspect_output_target(output, target) != 0) return false;
  if (target.kind == TargetKind::descriptor) return true;
  add_keys(target.path, keys);
  return false;
}

}  // namespace

std::vector<std::size_t> conversion_waits(const std::vector<std::string>& drawings,
                                          const std::vector<std::string>& outputs) {
  std::vector<std::size_t> waits(drawings.size(), 0);
  std::map<std::string, std::size_t> last_met;  // key -> the last conversion that met it
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    std::vector<std::string> keys;
    // Records on standard output come where one conversion after another would put them,
    // between the lines on standard error of the drawings before and after.
    if (writes_descriptor(outputs[i], keys)) waits[i] = i;
    if (drawings[i] != kStandardStream) add_drawing_keys(drawings[i], keys);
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
