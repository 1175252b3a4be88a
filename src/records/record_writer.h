// The point-list file: records of a code and two values, "%d\t%lf\t%lf" and CR LF, gathered
// in one buffer and written in large blocks. Both readers write every record through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "numbers/value_format.h"
#include "platform/block_writer.h"
#include "records/join/record_join.h"
#include "records/path_kind.h"

namespace polydump {

// Sees every record as it is written, such as the picture of the conversion.
class RecordListener {
 public:
  virtual ~RecordListener() = default;
  virtual void record(int code, double first, double second) = 0;
};

// What a conversion wrote: records 7, and records 1 and 0; when it joined them, the
// records 7 it was given.
struct RecordCounts {
  std::uint64_t polylines = 0;
  std::uint64_t vertices = 0;
  std::uint64_t before_join = 0;
};

// The point lists written, by the kind of entity they were drawn from.
using KindCounts = std::array<std::uint64_t, kPathKinds>;

class RecordWriter {
 public:
  // A record as values.
  struct Record {
    int code;
    double first, second;
  };

  // A code of at most 11 characters, two tabs, two values and CR LF: the longest record.
  static constexpr std::size_t kMaxRecordChars = 11 + 2 + 2 * kMaxValueChars + 2;

  /// Creates the file at path, or empties it; false when that fails.
  bool create(const char* path);
  /// Writes to an already open descriptor, such as standard output; close() leaves it open.
  void attach(int fd);
  /// Takes the records without writing them anywhere, only counting them: what a conversion
  /// would write, for the layer list.
  void count_only();
  /// Keeps the records in memory instead, to be appended to another writer in their turn: the
  /// records of a piece of a drawing read beside others. They are kept as text, or as values
  /// for a writer that joins, which holds them as values: formatting them here would only
  /// have them read back.
  void gather(bool as_values = false);
  /// Appends the records kept since gather() or the last hand to to, with their counts, which
  /// start again from nothing here: records kept as values as if written there, joined when to
  /// joins; records kept as text past the join and the listener of to.
  void hand_gathered(RecordWriter& to);
  /// From now on holds the point lists, records 7, 1 and 0, whether written or handed on, and
  /// writes them when closed, chained as list_chains.h says, before the listener and the
  /// counts; the other records are written at once. Within budget, which outlives the close,
  /// or close() fails.
  void join(const JoinTolerance& tolerance, JoinBudget& budget);
  /// Whether the point lists are held to be joined.
  bool joins() const { return join_ != nullptr; }
  /// Whether the point lists to join did not fit in the budget or the memory.
  bool join_overflowed() const { return join_failed_ || (join_ && join_->overflowed()); }
  std::size_t gathered_size() const { return out_.gathered_size() + values_.size() * sizeof(Record); }
  /// Appends one record line.
  void write_record(int code, double first, double second);
  /// Writes what is buffered, and the joined lists, and closes the file; false when any write
  /// or the close failed, or the lists to join did not fit, and then the file is incomplete.
  bool close();
  bool is_open() const { return out_.is_open(); }
  /// The errno of the first failed write or close, 0 when none failed.
  int write_error() const { return out_.write_error(); }
  /// Shows every later record to listener as well; null for none.
  void listen(RecordListener* listener) { listener_ = listener; }
  /// The polylines and vertices written since the file was created.
  RecordCounts counts() const { return counts_; }
  /// Notes the kind of the point list whose record 7 comes next.
  void count_kind(PathKind kind) { ++kinds_[static_cast<std::size_t>(kind)]; }
  /// The point lists noted by count_kind, a count a kind, since the file was created.
  const KindCounts& kind_counts() const { return kinds_; }

 private:
  // The file is written in blocks of 256 KiB, some 5000 typical records.
  BlockWriter out_;
  bool gathers_values_ = false;
  std::vector<Record> values_;  // the records gathered as values
  std::unique_ptr<RecordJoin> join_;
  bool join_failed_ = false;
  RecordListener* listener_ = nullptr;
  RecordCounts counts_;
  KindCounts kinds_{};
};

}  // namespace polydump
