// The point-list file: records of a code and two values, "%d\t%lf\t%lf" and CR LF, gathered
// in one buffer and written in large blocks. Both readers write every record through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace polydump {

// Sees every record as it is written, such as the picture of the conversion.
class RecordListener {
 public:
  virtual ~RecordListener() = default;
  virtual void record(int code, double first, double second) = 0;
};

// What a conversion wrote: records 7, and records 1 and 0.
struct RecordCounts {
  std::uint64_t polylines = 0;
  std::uint64_t vertices = 0;
};

class RecordWriter {
 public:
  // Large writes keep the system calls few; 256 KiB holds some 5000 typical records.
  static constexpr std::size_t kBufferSize = std::size_t{256} << 10;

  /// Creates the file at path, or empties it; false when that fails.
  bool create(const char* path);
  /// Writes to an already open descriptor, such as standard output; close() leaves it open.
  void attach(int fd);
  /// Takes the records without writing them anywhere, only counting them: what a conversion
  /// would write, for the layer list.
  void count_only();
  /// Appends one record line.
  void write_record(int code, double first, double second);
  /// Writes what is buffered and closes the file; false when any write or the close failed,
  /// and then the file is incomplete.
  bool close();
  bool is_open() const { return open_; }
  /// The errno of the first failed write or close, 0 when none failed.
  int write_error() const { return error_; }
  /// Shows every later record to listener as well; null for none.
  void listen(RecordListener* listener) { listener_ = listener; }
  /// The polylines and vertices written since the file was created.
  RecordCounts counts() const { return counts_; }

 private:
  void start(int fd, bool owns_fd);
  void flush();

  static constexpr int kNoFile = -1;
  int fd_ = kNoFile;
  bool open_ = false;
  bool owns_fd_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  RecordListener* listener_ = nullptr;
  RecordCounts counts_;
};

}  // namespace polydump
