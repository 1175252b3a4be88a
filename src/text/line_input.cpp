#include "text/line_input.h"

#include <cstring>

#include "numbers/number_text.h"
#include "platform/sixty_four_bytes.h"

namespace polydump {
static_assert(LineInput::kPadding >= kNumberReadAhead);

bool LineInput::open(const char* path, std::size_t block_size) {
  if (!source_.open(path)) return false;
  start(block_size);
  return true;
}

void LineInput::attach(int fd, std::size_t block_size) {
  source_.attach(fd);
  start(block_size);
}

void LineInput::attach_range(int fd, std::uint64_t from, std::uint64_t to, std::size_t block_size,
                             const std::atomic<bool>* cancelled) {
  source_.attach_range(fd, from, to, cancelled);
  start(block_size, from);
}

void LineInput::start(std::size_t block_size, std::uint64_t offset) {
  // A partial line of up to kMaxLine bytes moves to the start before the next block.
  buffer_.assign(kMaxLine + block_size + kPadding, '\0');
  base_ = offset;
  pos_ = end_ = chunk_ = 0;
  feeds_ = 0;
  unterminated_ = false;
}

void LineInput::close() {
  source_.close();
  buffer_.clear();
  buffer_.shrink_to_fit();
}

bool LineInput::fill(std::size_t keep) {
  // The bytes kept hold no line feed: the masks go on from the new bytes.
  const std::size_t kept = end_ - keep;
  std::memmove(buffer_.data(), buffer_.data() + keep, kept);
  base_ += keep;
  pos_ -= keep;
  const std::size_t added = source_.read(buffer_.data() + kept, buffer_.size() - kPadding - kept);
  end_ = chunk_ = kept;
  end_ += added;
  feeds_ = line_feeds(chunk_);
  return added > 0;
}

std::uint64_t LineInput::line_feeds(std::size_t base) const {
  std::uint64_t feeds = sixty_four_bytes::equal(buffer_.data() + base, '\n');
  if (end_ - base < kPadding) feeds &= (std::uint64_t{1} << (end_ - base)) - 1;
  return feeds;
}

std::string_view LineInput::next_line_across_blocks(LongLine rest) {
  for (;;) {
    if (end_ - pos_ > kMaxLine) {
      // The line's end is not even in the block: its start is kept aside while the rest of it
      // is passed over.
      std::memcpy(cut_line_, buffer_.data() + pos_, sizeof cut_line_);
      pos_ += kMaxLine;
      if (rest == LongLine::passed_over) skip_rest_of_line();
      return std::string_view(cut_line_, sizeof cut_line_);
    }
    if (!fill(pos_)) {
      // The last line of a text that does not end with a line feed.
      if (pos_ == end_) return {};
      const std::string_view line(buffer_.data() + pos_, end_ - pos_);
      pos_ = end_;
      unterminated_ = true;
      return line;
    }
    if (const std::size_t stop = next_line_feed(); stop < end_) return line_to(stop);
  }
}

void LineInput::skip_rest_of_line() {
  for (;;) {
    if (const void* found = std::memchr(buffer_.data() + pos_, '\n', end_ - pos_)) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) + 1;
      chunk_ = pos_;
      feeds_ = line_feeds(chunk_);
      return;
    }
    pos_ = end_;
    if (!fill(pos_)) return;
  }
}

}  // namespace polydump
