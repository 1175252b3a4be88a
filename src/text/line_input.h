// A text file taken line by line, read in large blocks and handed out in place. The DXF group
// input reads the drawing through it.
//
// A line ends at a line feed, which is not part of it; a carriage return before it is. The
// first Ctrl-Z byte ends the text, as the end of the file does. Lines are found by masks of
// their line feeds, 64 bytes at a time, a few instructions a line: a drawing has tens of
// millions of them.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text_source.h"

namespace polydump {

class LineInput {
 public:
  // 256 KiB blocks keep the read calls few and the program small, as for the word scan.
  static constexpr std::size_t kDefaultBlockSize = std::size_t{256} << 10;
  // The longest line kept whole, its carriage return included. DXF strings hold at most 2049
  // characters; longer lines are cut, so that the memory stays the same whatever the text
  // holds. A name to look for must therefore be shorter.
  static constexpr std::size_t kMaxLine = 4096;
  // Bytes readable after every line, for the 64-byte masks and for numbers read in place
  // (parse_number_in_place).
  static constexpr std::size_t kPadding = 64;

  /// Opens the file at path; false when it cannot be opened.
  bool open(const char* path, std::size_t block_size = kDefaultBlockSize);
  /// Reads from an already open descriptor, such as standard input; it is not closed.
  void attach(int fd, std::size_t block_size = kDefaultBlockSize);
  /// Reads the bytes from from up to to of the regular file open on fd, as a text of their
  /// own (see TextSource::attach_range); the descriptor is not closed.
  void attach_range(int fd, std::uint64_t from, std::uint64_t to, std::size_t block_size = kDefaultBlockSize,
                    const std::atomic<bool>* cancelled = nullptr);
  /// Moves the end of the range on to to: the lines go on after next_line found its end.
  void extend_range(std::uint64_t to) { source_.extend_range(to); }
  /// Closes the file (not an attached descriptor).
  void close();

  // What becomes of the rest of a line too long to keep whole.
  enum class LongLine {
    passed_over,  // read to its line feed, unseen, so that the next line follows
    left,         // not read: a line that can only be wrong, as a group code, ends the reading
  };

  /// The next line as it stands, without its line feed; a null view at the end of the text.
  /// A line longer than kMaxLine comes cut, as its first kMaxLine + 1 bytes (is_cut tells),
  /// the rest passed over or left as asked: with LongLine::left a file without line feeds,
  /// /dev/zero say, is given up after its first block. The line stays valid until the next call.
  [[gnu::always_inline]] std::string_view next_line(LongLine rest = LongLine::passed_over);
  static constexpr bool is_cut(std::string_view line) { return line.size() > kMaxLine; }

  // Where the lines stand, to come back to after looking ahead within the block.
  struct Place {
    std::size_t pos, chunk;
    std::uint64_t feeds;
  };
  Place place() const { return {pos_, chunk_, feeds_}; }
  void back_to(const Place& place) {
    pos_ = place.pos;
    chunk_ = place.chunk;
    feeds_ = place.feeds;
  }
  /// The next line when it ends in the block read; a null view when it does not, and the
  /// lines then stand where only back_to() may take them on from.
  [[gnu::always_inline]] std::string_view next_line_in_block() {
    const std::size_t stop = next_line_feed();
    return stop < end_ ? line_to(stop) : std::string_view();
  }
  /// Whether the last line ended with the text instead of a line feed.
  bool unterminated() const { return unterminated_; }
  /// Where in the file the next line starts.
  std::uint64_t next_line_offset() const { return base_ + pos_; }
  /// Whether the text has ended, not only its range.
  bool text_ended() const { return source_.ended(); }

  /// The errno of a failed read of the file, 0 when none failed. A failed read ends the text.
  int read_error() const { return source_.error(); }

 private:
  void start(std::size_t block_size, std::uint64_t offset = 0);  // an empty block, nothing read yet
  // The line from pos_ to the line feed at stop, cut when too long.
  [[gnu::always_inline]] std::string_view line_to(std::size_t stop);
  // next_line when the line's end is not in the block yet: the block moves on, or the line
  // is cut.
  std::string_view next_line_across_blocks(LongLine rest);
  // Reads the next block after the bytes from keep on, which move to the start; false when
  // the text has ended.
  bool fill(std::size_t keep);
  // Passes over the rest of a line too long to keep.
  void skip_rest_of_line();
  // The line feeds among the 64 bytes from base on and before end_, a bit each.
  std::uint64_t line_feeds(std::size_t base) const;
  // Where the next line feed from pos_ on stands; end_ when none does before it.
  [[gnu::always_inline]] std::size_t next_line_feed();

  TextSource source_;
  std::vector<char> buffer_;
  std::uint64_t base_ = 0;  // where in the file the buffer's first byte stands
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  // The line feeds of the 64 bytes from chunk_ on that lie at or after pos_: lines are found
  // by taking bits off this mask instead of searching from each.
  std::size_t chunk_ = 0;
  std::uint64_t feeds_ = 0;
  bool unterminated_ = false;
  char cut_line_[kMaxLine + 1];  // the kept start of a line whose end was not yet read
};

// Every line passes here, so the usual case is defined where it can be inlined.

inline std::size_t LineInput::next_line_feed() {
  while (feeds_ == 0) {
    if (end_ - chunk_ <= kPadding) {
      chunk_ = end_;
      return end_;
    }
    chunk_ += kPadding;
    feeds_ = line_feeds(chunk_);
  }
  const std::size_t at = chunk_ + static_cast<std::size_t>(std::countr_zero(feeds_));
  feeds_ &= feeds_ - 1;
  return at;
}

inline std::string_view LineInput::line_to(std::size_t stop) {
  const std::string_view line(buffer_.data() + pos_, stop - pos_);
  pos_ = stop + 1;
  return {line.data(), std::min(line.size(), kMaxLine + 1)};
}

inline std::string_view LineInput::next_line(LongLine rest) {
  if (const std::size_t stop = next_line_feed(); stop < end_) return line_to(stop);
  return next_line_across_blocks(rest);
}

}  // namespace polydump
