// The names of the layers that hold polylines, as a summary line shows them: the first few
// distinct ones met, in the order of their bytes, and whether there were more.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace polydump {

class LayerNames {
 public:
  // A line names at most this many; a drawing with more is rarely mistyped into.
  static constexpr std::size_t kMaxNames = 8;

  /// Notes a layer; beyond kMaxNames distinct ones only that there were more.
  void note(std::string_view layer);

  const std::set<std::string, std::less<>>& names() const { return names_; }
  bool more() const { return more_; }

 private:
  std::set<std::string, std::less<>> names_;
  bool more_ = false;
};

}  // namespace polydump
