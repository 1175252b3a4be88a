/*
 * Decides whether a drawing's layer name matches any typed code. It first compares the raw name
 * with each code's argument bytes, UTF-8 text and the bytes its escapes stand for. Then it
 * compares the unescaped text for a plain ASCII name, or the name decoded from the drawing's
 * current encoding. Answers are cached for the last name and in a map of decoded names, both reset
 * when the encoding changes. for_piece builds a fresh chooser from the same codes for a piece's
 * own encoding.
 */
#include "ways_in/command_line/typed_layer_code.h"

#include <algorithm>

#include "text/decoded_text.h"
#include "text/shown_text.h"

namespace polydump {
namespace {

// A name of ASCII bytes and no backslash decodes to itself in every encoding known.
bool decodes_to_itself(std::string_view name) {
  // Bytes are compared as unsigned so that a signed char at 0x80 or above is not taken as ASCII.
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; });
}

}  // namespace

TypedLayerCode::TypedLayerCode(std::span<const LayerCode> codes, const DrawingEncoding& encoding)
    : encoding_(encoding) {
  for (const LayerCode& code : codes) {
    std::string unescaped = unescaped_text(code.text);
    std::string stored = stored_bytes(unescaped);
    codes_.push_back({code.bytes, code.text, std::move(unescaped), std::move(stored)});
  }
}

std::unique_ptr<LayerChoice> TypedLayerCode::for_piece(const DrawingEncoding& encoding) const {
  std::vector<LayerCode> codes;
  for (const Code& code : codes_) codes.push_back({code.bytes, code.text});
  return std::make_unique<TypedLayerCode>(codes, encoding);
}

bool TypedLayerCode::takes(std::string_view layer) {
  if (any_code_is(layer, &Code::bytes) || any_code_is(layer, &Code::text) || any_code_is(layer, &Code::stored)) {
    return true;
  }
  // The encoding may change while the drawing is read, so answers from another encoding are
  // dropped and the decoder switched.
  if (encoding_.current() != decoded_in_) {
    decoded_in_ = encoding_.current();
    decoder_.use(*decoded_in_);
    remembered_.clear();
    remembered_bytes_ = 0;
    last_known_ = false;
  }
  if (last_known_ && layer == last_) return last_taken_;
  last_.assign(layer);
  last_taken_ = decodes_to_itself(layer) ? any_code_is(layer, &Code::unescaped) : decoded_name_is_code(layer);
  last_known_ = true;
  return last_taken_;
}

bool TypedLayerCode::any_code_is(std::string_view name, std::string Code::*field) const {
  return std::any_of(codes_.begin(), codes_.end(), [&](const Code& code) { return name == code.*field; });
}

bool TypedLayerCode::decoded_name_is_code(std::string_view layer) {
  const std::string name(layer);
  if (const auto known = remembered_.find(name); known != remembered_.end()) return known->second;
  const std::string decoded = decoder_.decoded(layer);
  const bool taken = any_code_is(decoded, &Code::text) || any_code_is(decoded, &Code::unescaped);
  // The map is emptied whole once past kMaxRememberedBytes; a 10-byte name adds 10 + 64 = 74.
  if (remembered_bytes_ > kMaxRememberedBytes) {
    remembered_.clear();
    remembered_bytes_ = 0;
  }
  remembered_.emplace(name, taken);
  remembered_bytes_ += name.size() + kBytesPerAnswer;
  return taken;
}

}  // namespace polydump
