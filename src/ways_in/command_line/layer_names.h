// The names of the layers that hold polylines, as a summary line shows them: the first few
// distinct ones met, in the order of their bytes, whether there were more, the encoding they
// are written in, and whether --list-layers could list them all within its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "text/text_encoding.h"
#include "ways_in/command_line/layer_list_budget.h"

namespace polydump {

class LayerNames {
 public:
  // A line names at most this many; a drawing with more is rarely mistyped into.
  static constexpr std::size_t kMaxNames = 8;

  /// Notes a layer; beyond kMaxNames distinct ones only that there were more, and whether the
  /// entity reader's layer list would keep within its bounds.
  void note(std::string_view layer);
  /// Says whether a layer list could list the drawing, for a reader whose list has other bounds.
  void set_listable(bool listable) { listable_ = listable; }
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }

  const std::set<std::string, std::less<>>& names() const { return names_; }
  bool more() const { return more_; }
  bool listable() const { return listable_; }
  TextEncoding encoding() const { return encoding_; }

 private:
  std::set<std::string, std::less<>> names_;
  bool more_ = false;
  TextEncoding encoding_ = kDefaultCodePage;
  // The layers met, by a hash of their names (a layer list's bounds count each once), until
  // they go beyond the bounds.
  std::unordered_set<std::uint64_t> met_;
  LayerListBudget budget_;
  bool listable_ = true;
};

}  // namespace polydump
