// A drawing and a point-list file of the test's own in the temporary directory, for the tests
// that run a reader in process: the drawing written, the records read back, both removed at
// the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

/// The bytes of the file at path; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScratchFiles {
 public:
  explicit ScratchFiles(const std::string& name) {
    const std::string base = (std::filesystem::temp_directory_path() / ("polydump-" + name + "-")).string();
    drawing_ = base + std::to_string(getpid()) + ".dxf";
    records_ = base + std::to_string(getpid()) + ".rak";
  }
  ~ScratchFiles() {
    std::filesystem::remove(drawing_);
    std::filesystem::remove(records_);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::string& drawing() const { return drawing_; }
  const std::string& records() const { return records_; }
  void write_drawing(std::string_view bytes) const {
    std::ofstream(drawing_, std::ios::binary) << bytes;
  }
  /// The records written, and the file removed: a file emptied and written again is flushed
  /// to the disk at its close, which would take most of the test's time.
  std::string take_records() const {
    std::string records = file_text(records_);
    std::filesystem::remove(records_);
    return records;
  }

 private:
  std::string drawing_;
  std::string records_;
};
