// The layer code as the user typed it, matched with the layer names of a drawing: the code
// takes a layer whose name, as the drawing holds it, is its bytes (as the dialogue compares
// them) or the bytes its escapes stand for (as a layer list shows a name that decodes as
// another does), or whose name decoded from the drawing's encoding is the same text, as typed
// or as a layer list shows it (its escapes undone). The command line's conversion by the
// entity reader writes the polylines of the layers it takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "records/layer_choice.h"
#include "text/name_decoder.h"
#include "text/text_encoding.h"

namespace polydump {

class TypedLayerCode : public LayerChoice {
 public:
  /// The code as bytes, the program's argument as given (the system's code page on Windows),
  /// and as text, the same code as typed in UTF-8; names are decoded as encoding says while the
  /// drawing is read.
  TypedLayerCode(std::string_view bytes, std::string_view text, const DrawingEncoding& encoding);

  bool takes(std::string_view layer) override;

 private:
  // Whether the layer, not its bytes, is the code: its name decoded.
  bool decoded_name_is_code(std::string_view layer);

  // The answers for names decoded so far are kept up to about this many bytes, each name
  // counted with kBytesPerAnswer more for its place, then forgotten: a drawing has few layers,
  // and each is decoded once.
  static constexpr std::size_t kMaxRememberedBytes = std::size_t{1} << 20;
  static constexpr std::size_t kBytesPerAnswer = 64;

  std::string bytes_, text_, unescaped_;
  std::string stored_;  // the bytes that unescaped_ stands for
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
