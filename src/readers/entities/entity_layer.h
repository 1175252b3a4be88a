// The layer of the entity being read, its first group 8, as the entity reader notes it: the
// polyline target and the world geometry draw the entity on it.
#pragma once

#include <string>
#include <string_view>

namespace polydump {

struct EntityLayer {
  static constexpr std::string_view kDefault = "0";

  std::string name;
  bool seen = false;
  bool cut = false;  // too long to be kept whole: no layer code names it
  // The world geometry may draw the entity: its layer is one the output wants, or "0", which
  // takes the layer of a placement. Its decoder reads the groups of its form only then. Never
  // in the stored geometry, which reads no form.
  bool drawable = true;

  /// The layer the entity lies on: "0" when it names none.
  std::string_view drawn_on() const { return seen ? std::string_view(name) : kDefault; }
  /// Whether it may be a layer the output wants: not cut.
  bool whole() const { return !(seen && cut); }
};

}  // namespace polydump
