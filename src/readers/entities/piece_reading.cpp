#include "readers/entities/piece_reading.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/worker_threads.h"
#include "readers/entities/group_input.h"
#include "readers/entities/piece_chunk.h"
#include "readers/entities/piece_gathering.h"
#include "readers/entities/piece_start.h"

namespace polydump {
namespace {

// A piece counts its lines from here: the lines it tells (of a failure, of an INSERT of model
// space) stand apart from the opening's (of an INSERT inside a block) and are put after the
// lines of the pieces before it once those are known.
constexpr std::uint64_t kPieceLines = std::uint64_t{1} << 63;

// The end of a range that reads to the end of the file: the text ends where a read finds no
// more, as in a reading of the whole file, whatever the file's size was when it was looked at.
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();

// The smallest block a piece reads its bytes in.
constexpr std::uint64_t kSmallestBlock = 4096;

// Pieces taken beyond the one being written, for each thread: one waiting for its turn would
// keep the threads in step, each waiting for the other's piece to be written.
constexpr std::size_t kPiecesAheadPerThread = 2;

// Chunks a piece holds for the writer beside the one it fills; past them it waits.
constexpr std::size_t kChunksWaiting = 2;

// What a piece is read with, kept from piece to piece so that its memory is taken once.
struct PieceSlot {
  PieceSlot(const DrawingOutput& output, std::size_t chunk_size) : gathering(output, chunk_size) {}

  GroupInput input;
  PieceGathering gathering;
  std::unique_ptr<EntityReading> reading;
};

// A piece's last word: why its reading stopped, whether the next piece may go on from there,
// and the lines it read.
struct PieceEnd {
  EntityReading::Stop stop;
  bool goes_on;
  std::uint64_t lines;
};

struct Piece {
  std::deque<std::unique_ptr<PieceChunk>> chunks;  // handed on, waiting for the writer
  std::optional<PieceEnd> end;  // told when its reading stopped
  std::unique_ptr<PieceSlot> slot;  // null for a piece that holds no place to begin at
};

class PiecesReader {
 public:
  PiecesReader(int fd, std::uint64_t size, DrawingOutput& output, const EntityReadOptions& options,
               const PieceReading& reading)
      : fd_(fd), size_(size), output_(output), options_(options),
        piece_size_(std::max<std::uint64_t>(reading.piece_size, 1)), chunk_size_(reading.chunk_size),
        threads_(std::max(reading.threads, 1u)), grid_((size + piece_size_ - 1) / piece_size_) {}

  PiecesOutcome read();

 private:
  // Where the first piece from grid on begins, with its place in the grid; kToTheEnd and the
  // grid's end when none does.
  std::pair<std::uint64_t, std::uint64_t> next_start(std::uint64_t grid) const;
  // Reads the drawing up to where the pieces begin, into the drawing's output; the grid's
  // place of the first piece, or the grid's end when the opening read the whole drawing.
  std::uint64_t read_opening();
  // Reads the pieces on the threads and writes them; the pieces' thread stopped.
  void read_pieces();

  // The threads' side: pieces taken in order and read, their chunks handed on.
  void work();
  std::optional<std::size_t> take_piece();
  void read_piece(std::size_t index);
  std::unique_ptr<PieceChunk> hand_on(std::size_t index, std::unique_ptr<PieceChunk> chunk);
  std::unique_ptr<PieceSlot> take_slot();

  // The writer's side: pieces written in file order.
  // Writes the chunks of the pieces in file order; the index of the one that ended the reading.
  std::size_t write_pieces();
  // Writes the chunks of the piece as they come; its last word.
  PieceEnd write_piece(std::size_t index);
  void write(PieceChunk& chunk);
  // Lets the piece go, its slot kept for another.
  void release(std::size_t index);
  // Reads on alone from where the piece stopped, past what the pieces after it assumed.
  void read_alone(PieceSlot& slot);
  void end_with(const EntityReading& reading, const GroupInput& input);

  // The drawing's line for a line that a piece told.
  std::uint64_t drawing_line(std::uint64_t line) const {
    return line >= kPieceLines ? line - kPieceLines + lines_before_ : line;
  }
  Piece& piece(std::size_t index) { return window_[index % window_.size()]; }

  const int fd_;
  const std::uint64_t size_;
  DrawingOutput& output_;
  const EntityReadOptions& options_;
  const std::uint64_t piece_size_;
  const std::size_t chunk_size_;
  const unsigned threads_;
  const std::uint64_t grid_;  // the places of the pieces: piece_size_ bytes each

  GroupInput opening_input_;
  std::unique_ptr<EntityReading> opening_;
  EntityReadNotes opening_notes_;
  DrawingEncoding opening_encoding_;  // as the names after the opening are encoded
  std::uint64_t first_grid_ = 0;  // the grid's place of the first piece
  std::uint64_t first_start_ = 0;
  std::size_t count_ = 0;  // the pieces

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Piece> window_;  // the pieces taken and not yet written, by index modulo its size
  std::size_t next_ = 0;  // the next piece to take
  std::size_t written_ = 0;  // the pieces written
  std::atomic<bool> cancelled_{false};  // the reading ended: the pieces not written are dropped
  std::vector<std::unique_ptr<PieceChunk>> free_chunks_;
  std::vector<std::unique_ptr<PieceSlot>> free_slots_;

  // What the writer knows, in file order.
  std::uint64_t lines_before_ = 0;  // the drawing's lines before the piece being written
  // Undefined blocks of INSERTs inside blocks already told, by name and line: each is told
  // at its first placement only.
  std::set<std::pair<std::string, std::uint64_t>> told_inside_blocks_;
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
    opening_notes_.curve_problem = options_.notes->curve_problem;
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
  opening_encoding_ = output_.names_encoding();
  return grid;
}

void PiecesReader::read_pieces() {
  count_ = grid_ - first_grid_;
  window_.resize(kPiecesAheadPerThread * threads_);
  WorkerThreads workers(threads_, [this] { work(); });
  if (workers.started() == 0) {
    // No thread to read the pieces: the opening reads on, as one pass.
    opening_input_.extend_range(kToTheEnd);
    while (opening_->read() != EntityReading::Stop::drawing_end) {
    }
    end_with(*opening_, opening_input_);
    return;
  }
  const std::size_t last = write_pieces();
  {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  changed_.notify_all();
  workers.join();
  PieceSlot& slot = *piece(last).slot;
  if (piece(last).end->stop != EntityReading::Stop::drawing_end) read_alone(slot);
  end_with(*slot.reading, slot.input);
}

void PiecesReader::work() {
  while (const std::optional<std::size_t> index = take_piece()) read_piece(*index);
}

std::optional<std::size_t> PiecesReader::take_piece() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return cancelled_ || next_ == count_ || next_ < written_ + window_.size(); });
  if (cancelled_ || next_ == count_) return std::nullopt;
  return next_++;
}

void PiecesReader::read_piece(std::size_t index) {
  const std::uint64_t grid = first_grid_ + index;
  const std::uint64_t from = grid * piece_size_;
  const std::optional<std::uint64_t> start =
      index == 0 ? first_start_ : piece_start(fd_, from, std::min(from + piece_size_, size_));
  if (!start) {
    // The piece before reads on through this one.
    const std::lock_guard lock(mutex_);
    piece(index).end = PieceEnd{EntityReading::Stop::range_end, true, 0};
    changed_.notify_all();
    return;
  }
  const std::uint64_t stop = next_start(grid + 1).first;
  std::unique_ptr<PieceSlot> slot = take_slot();
  // A block no larger than the piece: the tests' pieces of a few bytes each take a few KiB.
  const std::uint64_t block =
      std::clamp<std::uint64_t>(std::min(stop, size_) - *start, kSmallestBlock, GroupInput::kDefaultBlockSize);
  slot->input.attach_range(fd_, *start, stop, kPieceLines, static_cast<std::size_t>(block), &cancelled_);
  slot->gathering.start(opening_encoding_,
                        [this, index](std::unique_ptr<PieceChunk> chunk) { return hand_on(index, std::move(chunk)); });
  EntityReadOptions options = options_;
  options.notes = &slot->gathering.notes();
  slot->reading = std::make_unique<EntityReading>(slot->input, slot->gathering, options, *opening_);
  const EntityReading::Stop reason = slot->reading->read();
  slot->gathering.finish();
  const PieceEnd end{reason, reason == EntityReading::Stop::range_end && slot->reading->ready_for_pieces(),
                     slot->input.lines_read()};
  const std::lock_guard lock(mutex_);
  piece(index).slot = std::move(slot);
  piece(index).end = end;
  changed_.notify_all();
}

std::unique_ptr<PieceChunk> PiecesReader::hand_on(std::size_t index, std::unique_ptr<PieceChunk> chunk) {
  std::unique_lock lock(mutex_);
  Piece& handed_to = piece(index);
  changed_.wait(lock, [&] { return cancelled_ || handed_to.chunks.size() < kChunksWaiting; });
  if (cancelled_) {
    // Nobody writes it: the piece goes on with the same chunk until its reading stops.
    chunk->clear();
    return chunk;
  }
  handed_to.chunks.push_back(std::move(chunk));
  changed_.notify_all();
  if (free_chunks_.empty()) return std::make_unique<PieceChunk>();
  std::unique_ptr<PieceChunk> empty = std::move(free_chunks_.back());
  free_chunks_.pop_back();
  return empty;
}

std::unique_ptr<PieceSlot> PiecesReader::take_slot() {
  {
    const std::lock_guard lock(mutex_);
    if (!free_slots_.empty()) {
      std::unique_ptr<PieceSlot> slot = std::move(free_slots_.back());
      free_slots_.pop_back();
      return slot;
    }
  }
  return std::make_unique<PieceSlot>(output_, chunk_size_);
}

std::size_t PiecesReader::write_pieces() {
  for (std::size_t index = 0;; ++index) {
    const PieceEnd end = write_piece(index);
    // The last piece reads to the drawing's end, where the reading cannot go on.
    if (!end.goes_on || index + 1 == count_) return index;
    lines_before_ += end.lines;
    release(index);
  }
}

PieceEnd PiecesReader::write_piece(std::size_t index) {
  Piece& written = piece(index);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !written.chunks.empty() || written.end.has_value(); });
    if (written.chunks.empty()) return *written.end;
    std::unique_ptr<PieceChunk> chunk = std::move(written.chunks.front());
    written.chunks.pop_front();
    changed_.notify_all();
    lock.unlock();
    write(*chunk);
    chunk->clear();
    lock.lock();
    free_chunks_.push_back(std::move(chunk));
  }
}

void PiecesReader::write(PieceChunk& chunk) {
  output_.gathered_records(chunk.records);
  for (const PieceChunk::Variable& variable : chunk.encoding_variables) {
    output_.encoding_variable(variable.name, variable.value);
  }
  for (const PieceChunk::Layer& layer : chunk.layers) output_.gathered_layer(layer.name, layer.met);
  EntityReadNotes* const notes = options_.notes;
  if (notes == nullptr) return;
  notes->placed_polylines += chunk.placed_polylines;
  notes->stored_polylines += chunk.stored_polylines;
  for (const PieceChunk::Warning& warning : chunk.warnings) {
    if (!warning.undefined_block) {
      if (notes->curve_problem) notes->curve_problem(warning.name, drawing_line(warning.line), warning.problem, warning.drawn);
      continue;
    }
    const bool told = warning.line < kPieceLines && !told_inside_blocks_.emplace(warning.name, warning.line).second;
    if (!told && notes->undefined_block) notes->undefined_block(warning.name, drawing_line(warning.line));
  }
}

void PiecesReader::release(std::size_t index) {
  const std::lock_guard lock(mutex_);
  Piece& released = piece(index);
  if (released.slot != nullptr) {
    released.slot->reading.reset();
    free_slots_.push_back(std::move(released.slot));
  }
  released = Piece();
  ++written_;
  changed_.notify_all();
}

void PiecesReader::read_alone(PieceSlot& slot) {
  slot.gathering.hand_to([this](std::unique_ptr<PieceChunk> chunk) {
    write(*chunk);
    chunk->clear();
    return chunk;
  });
  slot.reading->read_alone();
  slot.input.extend_range(kToTheEnd);
  while (slot.reading->read() != EntityReading::Stop::drawing_end) {
  }
  slot.gathering.finish();
}

void PiecesReader::end_with(const EntityReading& reading, const GroupInput& input) {
  outcome_.failure = reading.failure();
  if (outcome_.failure.failed) outcome_.failure.line = drawing_line(outcome_.failure.line);
  outcome_.read_error = input.read_error();
}

PiecesOutcome PiecesReader::read() {
  first_grid_ = read_opening();
  if (first_grid_ < grid_) read_pieces();
  if (options_.notes != nullptr) {
    options_.notes->placed_polylines += opening_notes_.placed_polylines;
    options_.notes->stored_polylines += opening_notes_.stored_polylines;
  }
  return outcome_;
}

}  // namespace

PiecesOutcome read_entities_in_pieces(int fd, std::uint64_t size, DrawingOutput& output,
                                      const EntityReadOptions& options, const PieceReading& reading) {
  return PiecesReader(fd, size, output, options, reading).read();
}

}  // namespace polydump
