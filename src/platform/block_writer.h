// A file written in large blocks: bytes gathered in a buffer and written when it fills, the
// first failure kept for the close. The point-list file and the picture are written through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace polydump {

class BlockWriter {
 public:
  // Large writes keep the system calls few, as for the point-list file.
  static constexpr std::size_t kBlockSize = std::size_t{256} << 10;

  /// Creates the file at path, or empties it; false when that fails.
  bool create(const char* path);
  /// Writes to an already open descriptor, such as a temporary file; close() leaves it open.
  void attach(int fd);
  /// Takes the bytes without writing them anywhere.
  void write_nowhere();
  /// Keeps the bytes in memory, block by block, for hand_gathered().
  void gather();
  /// Writes the bytes kept since gather() or the last hand to the file of to, after what to
  /// holds, each block in one write, and forgets them, keeping their blocks for the next ones.
  void hand_gathered(BlockWriter& to);
  /// How many bytes are kept.
  std::size_t gathered_size() const { return gathered_bytes_ + used_; }
  bool is_open() const { return open_; }
  /// Room for size bytes (at most kBlockSize) after what is gathered; write them there and
  /// hand their end to commit.
  char* room(std::size_t size) {
    if (kBlockSize - used_ < size) flush();
    return buffer_.data() + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
  /// Appends bytes of any length.
  void append(std::string_view bytes);
  /// Writes what is gathered, then bytes at offset over what the file holds there.
  void write_at(std::uint64_t offset, std::string_view bytes);
  /// Writes what is gathered and closes the file (not an attached descriptor); false when any
  /// write or the close failed, and then the file is incomplete.
  bool close();
  /// The errno of the first failed write or close, 0 when none failed.
  int write_error() const { return error_; }

 private:
  void start(int fd, bool owns_fd);
  void flush();
  // Writes size bytes to the file, after what was written before.
  void write_out(const char* data, std::size_t size);

  static constexpr int kNoFile = -1;
  int fd_ = kNoFile;
  bool open_ = false;
  bool owns_fd_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool gathering_ = false;
  // The blocks kept, each with the bytes it holds, and those handed on, for reuse.
  struct Gathered {
    std::vector<char> block;
    std::size_t used;
  };
  std::vector<Gathered> gathered_;
  std::size_t gathered_bytes_ = 0;
  std::vector<std::vector<char>> spare_blocks_;
  // The bytes written since the start, and where those not yet sent on to the disk begin: they
  // are sent every kWritebackSize bytes, so that the flush of a complete file waits for its
  // last few MiB alone, not for hundreds written in the last seconds.
  static constexpr std::uint64_t kWritebackSize = std::uint64_t{8} << 20;
  std::uint64_t written_ = 0;
  std::uint64_t writeback_from_ = 0;
};

}  // namespace polydump
