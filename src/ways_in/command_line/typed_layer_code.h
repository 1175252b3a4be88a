// The layer codes as the user typed them, matched with the layer names of a drawing: a code
// takes a layer whose name, as the drawing holds it, is its bytes (as the dialogue compares
// them) or the bytes its escapes stand for (as a layer list shows a name that decodes as
// another does), or whose name decoded from the drawing's encoding is the same text, as typed
// or as a layer list shows it (its escapes undone). The command line's conversion by the
// entity reader writes the polylines of the layers that any of its codes takes.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/layer_choice.h"
#include "text/name_decoder.h"
#include "text/text_encoding.h"

namespace polydump {

// One layer code of the command line.
struct LayerCode {
  std::string bytes;  // the program's argument as given (the system's code page on Windows)
  std::string text;   // the same code as typed, in UTF-8 (the same bytes on Linux)
};

class TypedLayerCode : public LayerChoice {
 public:
  /// Takes the layers of any of codes; names are decoded as encoding says while the drawing is
  /// read.
  TypedLayerCode(std::span<const LayerCode> codes, const DrawingEncoding& encoding);

  bool takes(std::string_view layer) override;
  std::unique_ptr<LayerChoice> for_piece(const DrawingEncoding& encoding) const override;

 private:
  struct Code {
    std::string bytes, text, unescaped;
    std::string stored;  // the bytes that unescaped stands for
  };

  // Whether name is the member field of any code.
  bool any_code_is(std::string_view name, std::string Code::*field) const;
  // Whether the layer, not its bytes, is a code: its name decoded.
  bool decoded_name_is_code(std::string_view layer);

  // The answers for names decoded so far are kept up to about this many bytes, each name
  // counted with kBytesPerAnswer more for its place, then forgotten: a drawing has few layers,
  // and each is decoded once.
  static constexpr std::size_t kMaxRememberedBytes = std::size_t{1} << 20;
  static constexpr std::size_t kBytesPerAnswer = 64;

  std::vector<Code> codes_;
  const DrawingEncoding& encoding_;
  NameDecoder decoder_;
  std::optional<TextEncoding> decoded_in_;  // the encoding of the answers remembered
  std::unordered_map<std::string, bool> remembered_;
  std::size_t remembered_bytes_ = 0;
  // The layer asked last and its answer: a drawing's polylines come in runs of one layer.
  std::string last_;
  bool last_taken_ = false;
  bool last_known_ = false;
};

}  // namespace polydump
