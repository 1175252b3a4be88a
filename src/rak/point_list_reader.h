// A point-list file read back record by record, in fixed blocks whatever its size: the reader
// behind the installed C interface (<seawrack_polydump/rak.h>) and the one the command line
// draws a .rak with.
//
// A line is a record code, a tab, a value, a tab, a value and CR LF (a line feed alone is
// taken too, as a text tool may leave it); the first Ctrl-Z byte ends the text, as a text
// stream reads it. The code is one of those the readers write; the values are read as the
// readers read numbers, so exactly, and +INF, -INF, +NAN and -NAN are values. No line is
// longer than the longest record and no value longer than the longest value written. Any other
// line makes the file no point list, at that line's number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/record_writer.h"

namespace polydump {

struct PointRecord {
  int code;
  double first, second;
  std::uint64_t line;  // from 1
};

class PointListReader {
 public:
  /// Reads at most size bytes into data: the count, 0 at the end, -1 on a failed read with
  /// errno telling why.
  using ReadBlock = long (*)(void* source, char* data, std::size_t size);

  // 64 KiB reads keep the calls few on a list of millions of records; the reader holds one
  // block and the start of a line that goes on into the next, so its size never changes.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;
  static constexpr std::size_t kMaxLine = RecordWriter::kMaxRecordChars;

  /// Reads through read from source, in blocks of block_size (at most kBlockSize; smaller ones
  /// let the tests put a line across any number of reads).
  PointListReader(ReadBlock read, void* source, std::size_t block_size = kBlockSize);

  enum class Step {
    record,  // record holds the next record
    end,     // the list has ended, every line a record
    wrong,   // the list is wrong at line(), or could not be read: it goes no further
  };
  /// The next record; after the end or a wrong line, the same step again.
  Step next(PointRecord& record);

  /// The wrong line, from 1.
  std::uint64_t line() const { return line_; }
  /// What is wrong with it, to follow "line N "; "cannot be read" after a failed read.
  std::string_view what() const { return what_; }
  /// The errno of a failed read, 0 when none failed.
  int read_error() const { return read_error_; }

 private:
  // The next line without its line feed, or a null view when there is none: the text has
  // ended, or the line is wrong (what_ set).
  std::string_view next_line();
  // Reads the next block after the bytes still unread; false when the text has ended.
  bool fill();
  // The next line is wrong for what: a null view.
  std::string_view wrong_line(std::string_view what);
  Step fail(std::string_view what);

  ReadBlock read_;
  void* source_;
  std::size_t block_size_;
  std::size_t pos_ = 0;  // the first unread byte of buffer_
  std::size_t end_ = 0;  // the end of the bytes read
  bool text_ended_ = false;
  bool done_ = false;
  std::uint64_t line_ = 0;
  std::string_view what_;
  int read_error_ = 0;
  // The start of a line whose end is in the next block, kMaxLine bytes at most, then a block.
  char buffer_[kMaxLine + kBlockSize];
};

}  // namespace polydump
