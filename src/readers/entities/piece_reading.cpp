#include "readers/entities/piece_reading.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ordered_jobs.h"
#include "readers/entities/group_input.h"
#include "readers/entities/piece_start.h"

namespace polydump {
namespace {

// A piece counts its lines from here: the lines it tells (of a failure, of an INSERT of model
// space) stand apart from the opening's (of an INSERT inside a block) and are put after the
// lines of the pieces before it once those are known.
constexpr std::uint64_t kPieceLines = std::uint64_t{1} << 63;

// A piece's output past this many bytes waits for the piece's turn and is then joined as it
// grows: a piece that places a block a million times gathers no more than this.
constexpr std::size_t kMostGathered = std::size_t{1} << 20;

// The end of a range that reads to the end of the file: the text ends where a read finds no
// more, as in a reading of the whole file, whatever the file's size was when it was looked at.
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();

// The smallest block a piece reads its bytes in.
constexpr std::uint64_t kSmallestBlock = 4096;

// Pieces started beyond the last one joined, for each thread: one waiting for its turn would
// keep the threads in step, each waiting for the other's piece to be joined.
constexpr std::size_t kPiecesAheadPerThread = 2;

struct UndefinedBlock {
  std::string block;
  std::uint64_t line;
};

// What a piece is read with, its block of the file and its output, kept from piece to piece
// so that their memory is taken once for each thread.
struct PieceSlot {
  GroupInput input;
  std::unique_ptr<PieceOutput> output;
};

// A piece's output as its reading sees it: joined in the piece's turn once it gathers more
// than kMostGathered.
class BoundedOutput : public PolylineOutput {
 public:
  BoundedOutput(PieceOutput& piece, JobTurn& turn) : piece_(&piece), turn_(&turn) {}

  void corner(bool upper, double x, double y) override {
    piece_->corner(upper, x, y);
    bound();
  }
  bool wants(std::string_view layer) const override { return piece_->wants(layer); }
  bool begin_polyline(std::string_view layer, PathKind kind) override {
    const bool wanted = piece_->begin_polyline(layer, kind);
    bound();
    return wanted;
  }
  void vertex(double x, double y) override {
    piece_->vertex(x, y);
    bound();
  }
  void encoding_variable(std::string_view variable, std::string_view value) override {
    piece_->encoding_variable(variable, value);
  }

  void join() { piece_->join(); }
  /// The piece is read on in its turn, past the job that read it: it joins as it goes.
  void in_turn() { turn_ = nullptr; }

 private:
  void bound() {
    if (piece_->gathered() <= kMostGathered) return;
    if (turn_ != nullptr) {
      turn_->wait();
      turn_ = nullptr;
    }
    piece_->join();
  }

  PieceOutput* piece_;
  JobTurn* turn_;  // null once the piece's turn has come
};

struct Piece {
  bool read = false;       // the piece holds a place to begin at and was read
  std::uint64_t start = 0;  // where it begins
  std::unique_ptr<PieceSlot> slot;
  GroupInput* input = nullptr;  // the slot's
  std::unique_ptr<BoundedOutput> output;
  EntityReadNotes notes;
  std::vector<UndefinedBlock> undefined;
  std::unique_ptr<EntityReading> reading;
  EntityReading::Stop stop = EntityReading::Stop::drawing_end;
};

class PiecesReader {
 public:
  PiecesReader(int fd, std::uint64_t size, PolylineOutput& output, PieceOutputs& pieces,
               const EntityReadOptions& options, const PieceReading& reading)
      : fd_(fd), size_(size), output_(output), pieces_(pieces), options_(options),
        piece_size_(std::max<std::uint64_t>(reading.piece_size, 1)), threads_(reading.threads),
        grid_((size + piece_size_ - 1) / piece_size_) {}

  PiecesOutcome read();

 private:
  // Where the first piece from grid on begins, with its place in the grid; kToTheEnd and the
  // grid's end when none does.
  std::pair<std::uint64_t, std::uint64_t> next_start(std::uint64_t grid) const;
  // Reads the drawing up to where the pieces begin, into the drawing's output; the grid's
  // place of the first piece, or the grid's end when the opening read the whole drawing.
  std::uint64_t read_opening();
  void read_piece(std::size_t index, JobTurn& turn);
  // Joins the piece in its turn, then lets it go.
  void join_piece(std::size_t index);
  void join(Piece& piece);
  // The drawing's line for a line that a piece told.
  std::uint64_t drawing_line(std::uint64_t line) const {
    return line >= kPieceLines ? line - kPieceLines + lines_before_ : line;
  }
  void take_notes(Piece& piece);
  std::unique_ptr<PieceSlot> take_slot();
  void end_with(const EntityReading& reading, const GroupInput& input);

  const int fd_;
  const std::uint64_t size_;
  PolylineOutput& output_;
  PieceOutputs& pieces_;
  const EntityReadOptions& options_;
  const std::uint64_t piece_size_;
  const unsigned threads_;
  const std::uint64_t grid_;  // the places of the pieces: piece_size_ bytes each

  GroupInput opening_input_;
  std::unique_ptr<EntityReading> opening_;
  EntityReadNotes opening_notes_;
  std::uint64_t first_grid_ = 0;  // the grid's place of the first piece
  std::uint64_t first_start_ = 0;
  std::vector<Piece> pieces_read_;
  std::mutex slots_mutex_;
  std::vector<std::unique_ptr<PieceSlot>> free_slots_;

  // What the joining knows, in file order.
  std::uint64_t lines_before_ = 0;    // the drawing's lines before the piece being joined
  std::atomic<bool> finished_{false};  // the drawing ended: the pieces after are dropped
  // Undefined blocks of INSERTs inside blocks already told, by name and line: each is told
  // at its first placement only.
  std::set<std::pair<std::string, std::uint64_t>> told_inside_blocks_;
  std::vector<UndefinedBlock> undefined_;  // to tell at the end, on the calling thread
  PiecesOutcome outcome_;
};

std::pair<std::uint64_t, std::uint64_t> PiecesReader::next_start(std::uint64_t grid) const {
  for (; grid < grid_; ++grid) {
    const std::uint64_t from = grid * piece_size_;
    if (const std::optional<std::uint64_t> start = piece_start(fd_, from, std::min(from + piece_size_, size_))) {
      return {*start, grid};
    }
  }
  return {kToTheEnd, grid_};
}

std::uint64_t PiecesReader::read_opening() {
  EntityReadOptions options = options_;
  if (options_.notes != nullptr) {
    options.notes = &opening_notes_;
    opening_notes_.undefined_block = [this](std::string_view block, std::uint64_t line) {
      told_inside_blocks_.emplace(block, line);
      if (options_.notes->undefined_block) options_.notes->undefined_block(block, line);
    };
  }
  auto [stop, grid] = next_start(1);
  opening_input_.attach_range(fd_, 0, stop, 0);
  opening_ = std::make_unique<EntityReading>(opening_input_, output_, options);
  for (;;) {
    const EntityReading::Stop reason = opening_->read();
    if (reason == EntityReading::Stop::drawing_end) {
      end_with(*opening_, opening_input_);
      return grid_;
    }
    if (reason == EntityReading::Stop::range_end && opening_->ready_for_pieces()) break;
    std::tie(stop, grid) = next_start(grid + 1);
    opening_input_.extend_range(stop);
  }
  lines_before_ = opening_input_.lines_read();
  first_start_ = stop;
  return grid;
}

void PiecesReader::read_piece(std::size_t index, JobTurn& turn) {
  if (finished_) return;
  Piece& piece = pieces_read_[index];
  const std::uint64_t grid = first_grid_ + index;
  const std::uint64_t from = grid * piece_size_;
  const std::optional<std::uint64_t> start =
      index == 0 ? first_start_ : piece_start(fd_, from, std::min(from + piece_size_, size_));
  if (!start) return;
  piece.read = true;
  piece.start = *start;
  const std::uint64_t stop = next_start(grid + 1).first;
  piece.slot = take_slot();
  piece.input = &piece.slot->input;
  // A block no larger than the piece: the tests' pieces of a few bytes each take a few KiB.
  const std::uint64_t block =
      std::clamp<std::uint64_t>(std::min(stop, size_) - piece.start, kSmallestBlock, GroupInput::kDefaultBlockSize);
  piece.input->attach_range(fd_, piece.start, stop, kPieceLines, static_cast<std::size_t>(block));
  piece.output = std::make_unique<BoundedOutput>(*piece.slot->output, turn);
  EntityReadOptions options = options_;
  options.notes = &piece.notes;
  piece.notes.undefined_block = [&piece](std::string_view block, std::uint64_t line) {
    piece.undefined.push_back({std::string(block), line});
  };
  piece.reading = std::make_unique<EntityReading>(*piece.input, *piece.output, options, *opening_);
  piece.stop = piece.reading->read();
  piece.output->in_turn();
}

std::unique_ptr<PieceSlot> PiecesReader::take_slot() {
  {
    const std::lock_guard lock(slots_mutex_);
    if (!free_slots_.empty()) {
      std::unique_ptr<PieceSlot> slot = std::move(free_slots_.back());
      free_slots_.pop_back();
      return slot;
    }
  }
  auto slot = std::make_unique<PieceSlot>();
  slot->output = pieces_.make();
  return slot;
}

void PiecesReader::take_notes(Piece& piece) {
  if (options_.notes != nullptr) {
    options_.notes->placed_polylines += piece.notes.placed_polylines;
    options_.notes->stored_polylines += piece.notes.stored_polylines;
    piece.notes.placed_polylines = piece.notes.stored_polylines = 0;
  }
  for (UndefinedBlock& undefined : piece.undefined) {
    if (undefined.line >= kPieceLines || told_inside_blocks_.emplace(undefined.block, undefined.line).second) {
      undefined_.push_back({std::move(undefined.block), drawing_line(undefined.line)});
    }
  }
  piece.undefined.clear();
}

void PiecesReader::end_with(const EntityReading& reading, const GroupInput& input) {
  outcome_.failure = reading.failure();
  if (outcome_.failure.failed) outcome_.failure.line = drawing_line(outcome_.failure.line);
  outcome_.read_error = input.read_error();
  finished_ = true;
}

void PiecesReader::join_piece(std::size_t index) {
  Piece& piece = pieces_read_[index];
  if (!finished_ && piece.read) join(piece);
  piece.reading.reset();
  if (piece.slot != nullptr) {
    const std::lock_guard lock(slots_mutex_);
    free_slots_.push_back(std::move(piece.slot));
  }
  piece = Piece();
}

void PiecesReader::join(Piece& piece) {
  piece.output->join();
  take_notes(piece);
  if (piece.stop == EntityReading::Stop::range_end && piece.reading->ready_for_pieces()) {
    lines_before_ += piece.input->lines_read();
    return;
  }
  if (piece.stop != EntityReading::Stop::drawing_end) {
    // The pieces after this one assumed what it does not leave: it is read on alone.
    piece.reading->read_alone();
    piece.input->extend_range(kToTheEnd);
    while (piece.reading->read() != EntityReading::Stop::drawing_end) {
    }
    piece.output->join();
    take_notes(piece);
  }
  end_with(*piece.reading, *piece.input);
}

PiecesOutcome PiecesReader::read() {
  first_grid_ = read_opening();
  if (first_grid_ < grid_) {
    pieces_read_.resize(grid_ - first_grid_);
    OrderedJobs jobs;
    jobs.count = pieces_read_.size();
    jobs.starts_after = [](std::size_t) { return std::size_t{0}; };
    jobs.run = [this](std::size_t i, JobTurn& turn) { read_piece(i, turn); };
    jobs.tell = [this](std::size_t i) { join_piece(i); };
    jobs.ahead_per_thread = kPiecesAheadPerThread;
    run_in_order(jobs, threads_);
  }
  if (options_.notes != nullptr) {
    options_.notes->placed_polylines += opening_notes_.placed_polylines;
    options_.notes->stored_polylines += opening_notes_.stored_polylines;
    if (options_.notes->undefined_block) {
      for (const UndefinedBlock& undefined : undefined_) options_.notes->undefined_block(undefined.block, undefined.line);
    }
  }
  return outcome_;
}

}  // namespace

PiecesOutcome read_entities_in_pieces(int fd, std::uint64_t size, PolylineOutput& output, PieceOutputs& pieces,
                                      const EntityReadOptions& options, const PieceReading& reading) {
  return PiecesReader(fd, size, output, pieces, options, reading).read();
}

}  // namespace polydump
