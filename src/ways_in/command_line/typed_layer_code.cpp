#include "ways_in/command_line/typed_layer_code.h"

#include <algorithm>

#include "text/decoded_text.h"
#include "text/shown_text.h"

namespace polydump {
namespace {

// A name of ASCII bytes and no backslash decodes to itself in every encoding known.
bool decodes_to_itself(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; });
}

}  // namespace

TypedLayerCode::TypedLayerCode(std::string_view bytes, std::string_view text, const DrawingEncoding& encoding)
    : bytes_(bytes),
      text_(text),
      unescaped_(unescaped_text(text)),
      stored_(stored_bytes(unescaped_)),
      encoding_(encoding) {}

bool TypedLayerCode::takes(std::string_view layer) {
  if (layer == bytes_ || layer == text_ || layer == stored_) return true;
  if (encoding_.current() != decoded_in_) {
    decoded_in_ = encoding_.current();
    decoder_.use(*decoded_in_);
    remembered_.clear();
    remembered_bytes_ = 0;
    last_known_ = false;
  }
  if (last_known_ && layer == last_) return last_taken_;
  last_.assign(layer);
  last_taken_ = decodes_to_itself(layer) ? layer == unescaped_ : decoded_name_is_code(layer);
  last_known_ = true;
  return last_taken_;
}

bool TypedLayerCode::decoded_name_is_code(std::string_view layer) {
  const std::string name(layer);
  if (const auto known = remembered_.find(name); known != remembered_.end()) return known->second;
  const std::string decoded = decoder_.decoded(layer);
  const bool taken = decoded == text_ || decoded == unescaped_;
  if (remembered_bytes_ > kMaxRememberedBytes) {
    remembered_.clear();
    remembered_bytes_ = 0;
  }
  remembered_.emplace(name, taken);
  remembered_bytes_ += name.size() + kBytesPerAnswer;
  return taken;
}

}  // namespace polydump
