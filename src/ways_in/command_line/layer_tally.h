// The layers of a drawing's polylines, each with the polylines and vertices a conversion of
// that layer would write: what the entity reader hands on, counted in one pass, with the
// encoding of the names as the header tells it. The layer list prints it; a conversion by the
// word scan names its layers when it found nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "records/drawing_output.h"
#include "records/join/record_join.h"
#include "records/record_writer.h"
#include "text/text_encoding.h"
#include "ways_in/command_line/layer_list_budget.h"

namespace polydump {

class LayerTally : public DrawingOutput {
 public:
  /// Names are in the encoding chosen, or else in the one the drawing's header tells.
  explicit LayerTally(std::optional<TextEncoding> chosen) : encoding_(chosen) {}

  void corner(bool, double, double) override {}
  bool begin_polyline(std::string_view layer, PathKind kind) override;
  void vertex(double, double) override;
  void encoding_variable(std::string_view variable, std::string_view value) override {
    encoding_.take(variable, value);
  }

  /// Counts each layer's point lists joined, as a conversion with --join writes them: the
  /// lists are held until settle_joins(), within budget, which outlives the tally. A tally that
  /// joins is read in one pass.
  void join(const JoinTolerance& tolerance, JoinBudget& budget);
  /// The counts of the joined lists; false when they did not fit in the budget or the memory.
  bool settle_joins();

  // A piece hands on every polyline, counted here.
  std::unique_ptr<LayerChoice> piece_choice(const DrawingEncoding&) const override { return nullptr; }
  DrawingEncoding names_encoding() const override { return encoding_; }
  void gathered_records(RecordWriter&) override {}
  void gathered_layer(std::string_view layer, const RecordCounts& met) override;

  /// Every layer that holds polylines, by the order of its bytes.
  const std::map<std::string, RecordCounts, std::less<>>& layers() const { return layers_; }
  /// The same, taken out of the tally, which is left empty.
  std::map<std::string, RecordCounts, std::less<>> take_layers() { return std::move(layers_); }
  /// The bytes its layers take, as a layer list's budget counts them.
  std::size_t bytes() const { return budget_.spent(); }
  /// Whether the layers went beyond a layer list's budget; the last ones are not counted.
  bool overflowed() const { return overflowed_; }
  /// The encoding of the names.
  TextEncoding encoding() const { return encoding_.current(); }

 private:
  // The counts of layer, made when the budget takes it; null when it does not.
  RecordCounts* counts_of(std::string_view layer);

  std::map<std::string, RecordCounts, std::less<>> layers_;
  RecordCounts* current_ = nullptr;  // the counts of the polyline begun last
  std::optional<JoinTolerance> join_tolerance_;
  JoinBudget* join_budget_ = nullptr;
  std::map<std::string, std::unique_ptr<RecordJoin>, std::less<>> joins_;
  RecordJoin* current_join_ = nullptr;  // the join of the polyline begun last
  bool overflowed_ = false;
  LayerListBudget budget_;
  DrawingEncoding encoding_;
};

}  // namespace polydump
