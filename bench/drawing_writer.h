// The group writer of the benchmark's drawing generator: groups as AutoCAD writes them (the code
// right-aligned in three columns, CR LF line ends), handles, and the head of an entity in the
// R12 or the AutoCAD 2000 layout. The sections and entities of make_drawing write through it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace polydump::bench {

enum class Layout { kR12, kR2000 };

// Lengths are held in micrometres, the finest unit a survey value shows.
inline constexpr std::int64_t kMicro = 1'000'000;

// A small fixed generator (splitmix64), so that the drawing is the same on every platform.
class Random {
 public:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  /// A number in [low, high].
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_ = 6292;
};

class DrawingWriter {
 public:
  /// Writes to out; the first handle given out is first_handle.
  DrawingWriter(std::FILE* out, Layout layout, std::uint64_t first_handle)
      : out_(out), layout_(layout), next_handle_(first_handle) {}

  Layout layout() const { return layout_; }
  /// One group: the code right-aligned in three columns, then the value, each on its line.
  void group(int code, std::string_view value);
  /// A group whose value is a positive length in micrometres, shown in metres with the given
  /// number of decimals (1 to 6).
  void coordinate(int code, std::int64_t micrometres, int decimals);
  /// An integer group right-aligned as AutoCAD writes it: in six columns, in nine for the
  /// 32-bit codes 90 to 99.
  void integer(int code, std::int64_t value);
  /// The next free handle, in upper-case hexadecimal.
  std::string handle();
  /// Starts an entity of the given type with a new handle, and returns that handle: in R12 the
  /// type, handle and layer; in R2000 the owner's handle and the subclass markers as well.
  std::string entity(std::string_view type, std::string_view owner, std::string_view layer,
                     std::initializer_list<std::string_view> subclasses);
  /// The bytes written so far, held ones included.
  std::uint64_t written() const { return written_ + text_.size(); }
  /// Hands the held bytes to the file.
  void flush();

 private:
  std::FILE* out_;
  Layout layout_;
  std::string text_;
  std::uint64_t written_ = 0;
  std::uint64_t next_handle_;
};

}  // namespace polydump::bench
