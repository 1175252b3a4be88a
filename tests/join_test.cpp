// The join of point lists: the tolerance read from its decimal text, the exact comparison of
// ends at any size, the rule on small drawings worked by hand, and the program's join held
// against the plain reference of plain_join.h on random lists, the test drawings and the shared
// real drawings, every layer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "drawing_folders.h"
#include "numbers/number_text.h"
#include "numbers/value_format.h"
#include "plain_join.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "record_lines.h"
#include "records/join/printed_value.h"
#include "records/record_writer.h"
#include "scratch_files.h"
#include "ways_in/command_line/command_options.h"
#include "ways_in/command_line/drawing_conversion.h"
#include "ways_in/command_line/layer_list.h"

namespace {

using polydump::JoinBudget;
using polydump::JoinTolerance;
using polydump::RecordWriter;

// 2^32 bytes, a join budget far beyond what any list here needs. Only the budget test passes a
// smaller one.
constexpr std::uint64_t kAmpleBudget = std::uint64_t{1} << 32;

// What join_records gathers once the writer is closed: the bytes of its file, its counts, the
// result of close, and whether the held lists went over the budget.
struct Joined {
  std::string records;
  polydump::RecordCounts counts;
  bool closed = false;
  bool overflowed = false;
};

// The records of text joined by the record writer, handed on by a piece that gathered them
// (as a drawing read in pieces hands them) or written record by record (as one pass writes them).
Joined join_records(const std::string& text, const std::string& d, bool from_piece = true,
                    std::uint64_t budget = kAmpleBudget) {
  // An anonymous temporary file whose descriptor the writer writes to. It is rewound and read back
  // once the writer is closed.
  std::FILE* const file = std::tmpfile();
  RecordWriter writer;
  writer.attach(fileno(file));
  JoinBudget held(budget);
  // from_text is dereferenced without a check, so d must be a text that it accepts. The join is
  // set up before any record reaches either writer.
  writer.join(*JoinTolerance::from_text(d), held);
  RecordWriter piece;
  // The piece keeps its records in memory instead of writing them, and hands them on later through
  // hand_gathered.
  piece.gather(true);
  // With from_piece false, the records go straight into the writer and the piece gathers nothing,
  // so handing it on adds nothing.
  RecordWriter& first = from_piece ? piece : writer;
  for (std::size_t at = 0; at < text.size();) {
    // Each record is one line "code\tx\ty\r\n". For "7\t0.000000\t0.000000\r\n" at 0, tab is 1,
    // tab2 is 10 and end is 19, and the next record starts at 21. The text must hold only whole
    // lines of this form.
    const std::size_t tab = text.find('\t', at), tab2 = text.find('\t', tab + 1), end = text.find("\r\n", at);
    // Each field's parse result is used through .value with no check of success.
    first.write_record(polydump::parse_integer(std::string_view(text).substr(at, tab - at)).value,
                       polydump::parse_number(std::string_view(text).substr(tab + 1, tab2 - tab - 1)).value,
                       polydump::parse_number(std::string_view(text).substr(tab2 + 1, end - tab2 - 1)).value);
    at = end + 2;
  }
  // Appends what the piece gathered to the writer, in the way a piece of a drawing read in pieces
  // hands on its records.
  piece.hand_gathered(writer);
  Joined joined;
  // Close must come before the file is read back. The budget test expects it to return false when
  // the held lists overflowed.
  joined.closed = writer.close();
  joined.overflowed = writer.join_overflowed();
  joined.counts = writer.counts();
  // Rewinds before reading, because the writer wrote through the descriptor. The file is then read
  // in blocks of 4 KiB until fread returns 0.
  std::rewind(file);
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) != 0;) joined.records.append(block, got);
  std::fclose(file);
  return joined;
}

// K of a D as the reference takes it: D here has at most six decimals.
plain_join::Millionths plain_k(const std::string& d) {
  // The tolerance gives K, its count of millionths, as decimal digits. For "0.0000035" that is
  // "4", and the reference takes the same K as an integer.
  const JoinTolerance tolerance = *JoinTolerance::from_text(d);
  plain_join::Millionths k = 0;
  // Builds K one digit at a time. For D "1", the digits "1000000" give 1,000,000.
  for (char c : tolerance.digits()) k = k * 10 + (c - '0');
  return k;
}

// Each D text is paired with its K in millionths, or with null where it is refused. Halves round
// up: 0.0000005 gives 1, 0.0000015 gives 2 and 0.0000025 gives 3, while 0.00000049 gives 0.
// Exponents are read, "-0" is accepted, and any negative value, infinity, NaN, hex, comma or
// surrounding space is refused.
TEST(JoinTolerance, IsReadAsADecimal) {
  // The K expected for 1e400: a 1 followed by kMostDigits zeros, the value a D too large for its
  // digits is held at.
  const std::string beyond = "1" + std::string(JoinTolerance::kMostDigits, '0');
  const struct {
    const char* d;
    const char* k;  // null: refused
  } cases[] = {
      {"0.000001", "1"},      {"0", "0"},          {"-0", "0"},          {"+0.0", "0"},
      {"0.0000005", "1"},     {"0.00000049", "0"}, {"0.0000015", "2"},   {"0.0000025", "3"},
      {"1", "1000000"},       {"1.", "1000000"},   {".5", "500000"},     {"1e-6", "1"},
      {"5E-7", "1"},          {"4.9e-7", "0"},     {"2.5e+1", "25000000"}, {"0.1", "100000"},
      {"12345678901234567890.123456", "12345678901234567890123456"},
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000001", "0"},
      {"1e400", beyond.c_str()}, {"1e-100000000", "0"},
      {"-0.1", nullptr},      {"-1e-9", nullptr},  {"inf", nullptr},     {"nan", nullptr},
      {"+INF", nullptr},      {"", nullptr},       {".", nullptr},       {"1e", nullptr},
      {"0x1", nullptr},       {"1.5.2", nullptr},  {" 1", nullptr},      {"1 ", nullptr},
      {"1,5", nullptr},       {"e5", nullptr},     {"--1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    const auto tolerance = JoinTolerance::from_text(c.d);
    // ASSERT rather than EXPECT, so that a refused text is never dereferenced below.
    ASSERT_EQ(tolerance.has_value(), c.k != nullptr);
    if (tolerance) {
      // K is compared as text, so a K of 26 digits, such as that of 12345678901234567890.123456,
      // is checked exactly.
      EXPECT_EQ(tolerance->digits(), c.k);
    }
  }
}

// The cell's side, 2^cell_exponent, must be at least 8 and under 32 times (K + 1) millionths. For
// D 0, K is 0, so the side lies in [0.000008, 0.000032). cell_reach times the side must cover (K +
// 1) millionths.
TEST(JoinTolerance, CellsAreAFewReachesWide) {
  // Eight times (K + 1) millionths fit in a cell's side, and not twice over.
  for (const char* d : {"0", "0.000001", "0.000003", "0.5", "1", "1000", "123456.789"}) {
    SCOPED_TRACE(d);
    const JoinTolerance tolerance = *JoinTolerance::from_text(d);
    // K is read back as a double only to check the bounds, so rounding a long digit string does
    // not matter here.
    const double k = std::strtod(tolerance.digits().c_str(), nullptr);
    const double side = std::ldexp(1.0, tolerance.cell_exponent());
    EXPECT_GE(side, 8 * (k + 1) * 1e-6);
    EXPECT_LT(side, 32 * (k + 1) * 1e-6);
    EXPECT_GE(tolerance.cell_reach() * side, (k + 1) * 1e-6);
    EXPECT_LE(tolerance.cell_reach(), 1.0 / 8);
  }
  // For the held 1e400, cell_exponent is kOneCell, not a side within the bounds above.
  EXPECT_EQ(JoinTolerance::from_text("1e400")->cell_exponent(), JoinTolerance::kOneCell);
}

TEST(PrintedValue, ValuesMeetExactlyAtAnySize) {
  // 1e14 is 10^20 millionths, more than 2^64 (about 1.8 × 10^19), so a 64-bit count of millionths
  // cannot hold it. Doubles near 1e14 lie 2^-6 = 0.015625 apart.
  const double big = 1e14;  // 10^20 millionths: wider than 64 bits; doubles 1/64 apart here
  const double step = 0.015625;
  const struct {
    double a, b;
    const char* d;
    // The rows compare the values as written, not as stored. -0.0000006 and 0.0000006 are written
    // -0.000001 and 0.000001, two millionths apart, so they meet at D 0.000002 but not at
    // 0.000001.
    bool meet;
  } cases[] = {
      {1.0, 1.000001, "0.000001", true},
      {1.0, 1.000002, "0.000001", false},
      {1.0, 1.000001, "0", false},
      {0.0000004, -0.0000004, "0", true},  // both written 0.000000
      {-0.0000006, 0.0000006, "0.000001", false},  // -0.000001 and 0.000001
      {-0.0000006, 0.0000006, "0.000002", true},
      {big, big + step, "0.015625", true},
      {big, big + step, "0.015624", false},
      {-big, big, "200000000000000", true},
      {-big, big, "199999999999999.999999", false},
      {1e300, 1e300, "0", true},
      {1.7e308, -1.7e308, "1e309", true},
      {1.7e308, -1.7e308, "1e308", false},
      {1e13, 1e13 + 0.001953125, "0.001952", false},
      {1e13, 1e13 + 0.001953125, "0.001953", true},  // written 10000000000000.001953
      {HUGE_VAL, HUGE_VAL, "1", false},
      {NAN, NAN, "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + c.d);
    const JoinTolerance tolerance = *JoinTolerance::from_text(c.d);
    const polydump::PrintedValue a(c.a), b(c.b);
    // A value that is not a number (infinite or NaN) never reaches values_meet and counts as not
    // meeting. Both orders are checked, so meeting must not depend on which value comes first.
    EXPECT_EQ(a.is_number() && b.is_number() && polydump::values_meet(a, b, tolerance), c.meet);
    EXPECT_EQ(a.is_number() && b.is_number() && polydump::values_meet(b, a, tolerance), c.meet);
  }
}

// Small drawings' records worked by hand: the records given, D, and the records joined.
struct HandCase {
  const char* name;
  std::string given;
  const char* d;
  std::string joined;
};

std::vector<HandCase> hand_cases() {
  // Only the first case begins with extents records; the join must pass them through unchanged in
  // front of the lists.
  const std::string extents = records({"4 0.000000 0.000000", "5 10.000000 10.000000", "6 0.000000 0.000000"});
  // Some cases traced: with D 0.0000025, K is 3, and an end off by 3 millionths in both x and y
  // still joins, although it lies about 4.24 millionths away in a straight line. An end off by 4
  // in y does not join. A one-point list never joins, even where its point matches an end. Where
  // three lists meet at one point, the chain takes the first list in output order.
  return {
      {"lines in file order", extents + records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000",
                                                 "7 0.000000 0.000000", "1 1.000000 0.000000", "0 2.000000 0.000000",
                                                 "7 0.000000 0.000000", "1 2.000000 0.000000", "0 3.000000 0.000000"}),
       "0.000001",
       extents + records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                          "0 3.000000 0.000000"})},
      {"lines reversed and shuffled",
       records({"7 0.000000 0.000000", "1 2.000000 0.000000", "0 3.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000000 0.000000", "0 0.000000 0.000000", "7 0.000000 0.000000", "1 2.000000 0.000000",
                "0 1.000000 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                "0 3.000000 0.000000"})},
      {"a closed loop of lines and an arc, its ends a millionth off",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 10.000000 0.000000", "7 0.000000 0.000000",
                "1 10.000001 0.000000", "0 12.000000 5.000000", "0 10.000000 10.000000", "7 0.000000 0.000000",
                "1 10.000000 10.000000", "0 0.000000 10.000000", "7 0.000000 0.000000", "1 0.000000 10.000000",
                "0 0.000000 0.000001"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 10.000000 0.000000", "0 12.000000 5.000000",
                "0 10.000000 10.000000", "0 0.000000 10.000000", "0 0.000000 0.000000"})},
      {"a junction of three: the first in output order wins",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000000 0.000000", "0 2.000000 0.000000", "7 0.000000 0.000000", "1 1.000000 0.000000",
                "0 1.000000 1.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                "7 0.000000 0.000000", "1 1.000000 0.000000", "0 1.000000 1.000000"})},
      {"gaps of K and under join",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000003 0.000000", "0 2.000000 0.000000", "7 0.000000 0.000000", "1 2.000004 0.000000",
                "0 3.000000 0.000000"}),
       "0.0000035",  // K = 4
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                "0 3.000000 0.000000"})},
      {"a gap of K in x and in y joins",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000003 -0.000003", "0 2.000000 0.000000"}),
       "0.0000025",  // K = 3: meets
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000"})},
      {"a gap just over K in y does not",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000003 -0.000004", "0 2.000000 0.000000"}),
       "0.0000025",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000003 -0.000004", "0 2.000000 0.000000"})},
      {"D = 0 joins only ends written alike",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000001 0.000000", "0 2.000000 0.000000", "7 0.000000 0.000000", "1 2.000000 0.000000",
                "0 3.000000 0.000000"}),
       "0",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000001 0.000000", "0 2.000000 0.000000", "0 3.000000 0.000000"})},
      {"a closed polyline beside an open one that touches it",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 1.000000 1.000000",
                "0 0.000000 0.000000", "7 0.000000 0.000000", "1 1.000000 0.000000", "0 5.000000 0.000000",
                "7 0.000000 0.000000", "1 5.000000 0.000000", "0 0.000000 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 1.000000 1.000000",
                "0 0.000000 0.000000", "7 0.000000 0.000000", "1 1.000000 0.000000", "0 5.000000 0.000000",
                "0 0.000000 0.000000"})},
      {"a polyline whose ends lie a millionth apart is closed",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 3.000000 0.000000", "0 3.000000 3.000000",
                "0 0.000001 -0.000001"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 3.000000 0.000000", "0 3.000000 3.000000",
                "0 0.000000 0.000000"})},
      {"one-point lists and empty lists stay in their places",
       records({"7 0.000000 0.000000", "1 1.000000 1.000000", "7 0.000000 0.000000", "1 0.000000 0.000000",
                "0 1.000000 1.000000", "7 0.000000 0.000000", "7 0.000000 0.000000", "1 1.000000 1.000000",
                "0 2.000000 2.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 1.000000 1.000000", "7 0.000000 0.000000", "1 0.000000 0.000000",
                "0 1.000000 1.000000", "0 2.000000 2.000000", "7 0.000000 0.000000"})},
      {"chains in the order of the lists that started them",
       records({"7 0.000000 0.000000", "1 9.000000 9.000000", "0 9.000000 8.000000", "0 9.000000 9.000000",
                "7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 5.000000 5.000000", "7 0.000000 0.000000", "1 2.000000 0.000000", "0 3.000000 0.000000",
                "7 0.000000 0.000000", "1 1.000000 0.000000", "0 2.000000 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 9.000000 9.000000", "0 9.000000 8.000000", "0 9.000000 9.000000",
                "7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                "0 3.000000 0.000000", "7 0.000000 0.000000", "1 5.000000 5.000000"})},
      {"a loop at a junction stays a loop",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "7 0.000000 0.000000",
                "1 1.000000 0.000000", "0 1.000000 1.000000", "7 0.000000 0.000000", "1 1.000000 1.000000",
                "0 0.000000 0.000000", "7 0.000000 0.000000", "1 0.000000 0.000000", "0 -1.000000 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 1.000000 1.000000",
                "0 0.000000 0.000000", "7 0.000000 0.000000", "1 0.000000 0.000000", "0 -1.000000 0.000000"})},
      {"the shared vertex keeps the chain's value, at either end",
       records({"7 0.000000 0.000000", "1 1.000000 0.000000", "0 2.000000 0.000000", "7 0.000000 0.000000",
                "1 2.000001 0.000000", "0 3.000000 0.000000", "7 0.000000 0.000000", "1 0.000000 0.000000",
                "0 0.999999 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000", "0 2.000000 0.000000",
                "0 3.000000 0.000000"})},
      {"infinite and not-a-number ends never meet; a list from and to the same NAN is closed",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 +INF 0.000000", "7 0.000000 0.000000",
                "1 +INF 0.000000", "0 1.000000 1.000000", "7 0.000000 0.000000", "1 -NAN 2.000000",
                "0 1.000000 1.000000", "0 -NAN 2.000000", "7 0.000000 0.000000", "1 1.000000 1.000000",
                "0 0.000000 0.000000"}),
       "0.000001",
       records({"7 0.000000 0.000000", "1 +INF 0.000000", "0 1.000000 1.000000", "0 0.000000 0.000000",
                "0 +INF 0.000000", "7 0.000000 0.000000", "1 -NAN 2.000000", "0 1.000000 1.000000",
                "0 -NAN 2.000000"})},
      {"values wider than 64 bits",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 100000000000000.000000 0.000000",
                "7 0.000000 0.000000", "1 100000000000000.015625 0.000000", "0 100000000000000.015625 5.000000"}),
       "0.015625",
       records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 100000000000000.000000 0.000000",
                "0 100000000000000.015625 5.000000"})},
  };
}

// Each case is joined twice, handed on by a piece and written record by record, and once by the
// reference with K from plain_k. All three must give the same hand-worked text.
TEST(Join, SmallDrawingsWorkedByHand) {
  for (const HandCase& c : hand_cases()) {
    SCOPED_TRACE(c.name);
    for (const bool from_piece : {true, false}) {
      const Joined joined = join_records(c.given, c.d, from_piece);
      EXPECT_TRUE(joined.closed);
      EXPECT_EQ(joined.records, c.joined) << (from_piece ? "handed on by a piece" : "written record by record");
    }
    EXPECT_EQ(plain_join::joined(c.given, plain_k(c.d)), c.joined) << "the reference";
  }
}

// The first hand case gives three lists of two points. before_join counts the lists given, and
// polylines and vertices count what was written: one list of four points.
TEST(Join, CountsTheListsGivenAndWritten) {
  const HandCase c = hand_cases()[0];
  const Joined joined = join_records(c.given, c.d);
  EXPECT_EQ(joined.counts.before_join, 3u);
  EXPECT_EQ(joined.counts.polylines, 1u);
  EXPECT_EQ(joined.counts.vertices, 4u);
}

TEST(Join, ChainsBeyondABatchOfTheWritingThreadComeInOrder) {
  // Rows of three pieces end to end, each joined into one list of four points: 150,000
  // records written, more than two of the batches that the joined lists are written in.
  constexpr int kRows = 30000;
  std::string given;
  std::string joined;
  for (int row = 0; row < kRows; ++row) {
    // Coordinates are written with the writer's six decimals, so the expected text can be compared
    // byte for byte.
    const std::string y = std::to_string(row) + ".000000";
    const auto point = [&](int code, int x) {
      return std::to_string(code) + "\t" + std::to_string(x) + ".000000\t" + y + "\r\n";
    };
    // Three pieces per row, (0,y)-(1,y), (1,y)-(2,y) and (2,y)-(3,y), each its own list. Together
    // they should join into one list of four points.
    for (int x = 0; x < 3; ++x) given += records({"7 0.000000 0.000000"}) + point(1, x) + point(0, x + 1);
    joined += records({"7 0.000000 0.000000"}) + point(1, 0) + point(0, 1) + point(0, 2) + point(0, 3);
  }
  const Joined result = join_records(given, "0.000001");
  EXPECT_TRUE(result.closed);
  // EXPECT_TRUE on == keeps a failure from printing two texts several megabytes long.
  EXPECT_TRUE(result.records == joined) << "the joined lists differ";
  EXPECT_EQ(result.counts.polylines, std::uint64_t{kRows});
}

TEST(Join, ListsBeyondTheBudgetFailTheFile) {
  const HandCase c = hand_cases()[0];
  // Three lists of two points: three lists and six points fit, one point less does not.
  const std::uint64_t fits = 3 * polydump::HeldLists::kBytesPerList + 6 * polydump::HeldLists::kBytesPerPoint;
  EXPECT_FALSE(join_records(c.given, c.d, true, fits).overflowed);
  const Joined over = join_records(c.given, c.d, true, fits - 1);
  EXPECT_TRUE(over.overflowed);
  EXPECT_FALSE(over.closed);
}

// What the program tells on standard error while run runs.
template <class Run>
std::string told(Run run) {
  // Captures file descriptor 2 itself, so anything written to standard error while run runs lands
  // in the temporary file.
  std::FILE* const file = std::tmpfile();
  // The duplicate keeps the original standard error so that it can be restored afterwards. Closing
  // it then leaves no descriptor open after each call.
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(file), STDERR_FILENO);
  run();
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(file);
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) != 0;) text.append(block, got);
  std::fclose(file);
  return text;
}

TEST(Join, ListsBeyondMemoryFailTheConversionAndLeaveTheEarlierFile) {
  // The process id in the folder's name keeps test processes that run at the same time out of each
  // other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("polydump-join-memory-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string drawing = (folder / "d.dxf").string();
  const std::string output = (folder / "d.rak").string();
  std::ofstream(drawing, std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nSHORE\n90\n2\n10\n0\n20\n0\n10\n1\n20\n0\n"
         "0\nLWPOLYLINE\n8\nSHORE\n90\n2\n10\n1\n20\n0\n10\n2\n20\n0\n0\nENDSEC\n0\nEOF\n";
  // The output file is filled beforehand, so the test can see that the failed conversion left it
  // as it was.
  std::ofstream(output, std::ios::binary) << "earlier";
  polydump::CommandOptions options;
  options.layers = {{"SHORE", "SHORE"}};
  options.join = JoinTolerance();
  options.quiet = true;
  // Two lists of two points fit; one byte less does not.
  options.join_memory = 2 * polydump::HeldLists::kBytesPerList + 4 * polydump::HeldLists::kBytesPerPoint - 1;
  bool converted = true;
  EXPECT_EQ(told([&] { converted = polydump::convert_drawing(drawing, output, options, 1); }),
            "seawrack_polydump: " + drawing + ": its point lists, held to be joined, do not fit in memory (16 bytes "
            "a point, and the joins of the drawings read at once take at most half of the machine's memory); the "
            "point list is incomplete: " + output + " is left as it was\n");
  EXPECT_FALSE(converted);
  EXPECT_EQ(file_text(output), "earlier");
  // Listing the layers with the same too-small memory must also fail, with the same kind of
  // message.
  options.list_layers = true;
  bool listed = true;
  EXPECT_NE(told([&] { listed = polydump::layer_list(drawing, options, 1).has_value(); }).find("do not fit in memory"),
            std::string::npos);
  EXPECT_FALSE(listed);
  // Within memory, both go through.
  options.join_memory += 1;
  options.list_layers = false;
  EXPECT_TRUE(polydump::convert_drawing(drawing, output, options, 1));
  EXPECT_EQ(file_text(output), records({"7 0.000000 0.000000", "1 0.000000 0.000000", "0 1.000000 0.000000",
                                        "0 2.000000 0.000000"}));
  std::filesystem::remove_all(folder);
}

// The text of a value of m millionths, as the file writes it.
std::string millionths_text(long long m) {
  const long long size = m < 0 ? -m : m;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%06lld", m < 0 ? "-" : "", size / 1000000, size % 1000000);
  return text;
}

// Forty seeds, each giving 1 to 60 lists of 0 to 4 points. Every list is joined at five tolerances
// and compared with the reference.
TEST(Join, RandomListsGiveTheReference) {
  // Ends drawn from a few places, each a few millionths astray, so that many ends meet, some
  // just within the tolerance and some just beyond it, across cells and across zero.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The ends gather around these places, with offsets of -3 to +3 millionths. Around -1, the
    // ends range from -4 to 2 millionths, so they cross zero.
    const long long places[] = {0, 1000000, -1000000, 2500000, 123456789, -1};
    const auto coordinate = [&] { return millionths_text(places[pick(6)] + pick(7) - 3); };
    std::string given;
    const int lists = 1 + pick(60);
    for (int list = 0; list < lists; ++list) {
      std::vector<std::pair<std::string, std::string>> points(static_cast<std::size_t>(pick(5)));
      for (auto& point : points) point = {coordinate(), coordinate()};
      // About one list in six with two or more points ends where it starts.
      if (points.size() >= 2 && pick(6) == 0) points.back() = points.front();
      given += "7\t0.000000\t0.000000\r\n";
      for (std::size_t i = 0; i < points.size(); ++i)
        given += (i == 0 ? "1\t" : "0\t") + points[i].first + "\t" + points[i].second + "\r\n";
    }
    for (const char* d : {"0", "0.000001", "0.000002", "0.000005", "3"}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", D " + d);
      // On a failure, the given records are printed so that the case can be repeated.
      EXPECT_EQ(join_records(given, d).records, plain_join::joined(given, plain_k(d))) << given;
    }
  }
}

// The records of each layer that the entity reader writes, as the file would hold them,
// without the extents.
class LayerRecords : public polydump::PolylineOutput {
 public:
  // Corners are dropped, so no extents records enter a layer's text.
  void corner(bool, double, double) override {}
  bool begin_polyline(std::string_view layer, polydump::PathKind) override {
    // The lists of one layer add to one string in reading order. The pointer stays valid when
    // other layers are added, because inserting into a std::map moves no element.
    current_ = &layers[std::string(layer)];
    add(7, 0.0, 0.0);
    first_ = true;
    return true;
  }
  void vertex(double x, double y) override {
    add(first_ ? 1 : 0, x, y);
    first_ = false;
  }

  std::map<std::string, std::string> layers;

 private:
  void add(int code, double x, double y) {
    char line[RecordWriter::kMaxRecordChars];
    char* out = line;
    *out++ = static_cast<char>('0' + code);
    *out++ = '\t';
    // format_value gives the text that the writer prints, so join_records reads back the same
    // values the reader produced.
    out = polydump::format_value(x, out);
    *out++ = '\t';
    out = polydump::format_value(y, out);
    current_->append(line, out).append("\r\n");
  }
  std::string* current_ = nullptr;
  bool first_ = false;
};

// Reads one drawing with the entity reader. Each layer's records, joined by the writer, must then
// match the reference at D 0.000001 and at D 0.
void expect_reference_on_layers(const std::filesystem::path& path) {
  SCOPED_TRACE(path.string());
  ScratchFiles files("join");
  files.write_drawing(file_text(path));
  std::FILE* const drawing = std::fopen(files.drawing().c_str(), "rb");
  // ASSERT leaves this function, not the whole test, if the scratch copy cannot be opened.
  ASSERT_NE(drawing, nullptr);
  polydump::GroupInput input;
  input.attach(fileno(drawing));
  LayerRecords layers;
  polydump::read_entities(input, layers, {});
  // The input is closed before the FILE that holds its descriptor.
  input.close();
  std::fclose(drawing);
  for (const auto& [layer, given] : layers.layers) {
    SCOPED_TRACE("layer " + layer);
    for (const char* d : {"0.000001", "0"}) {
      EXPECT_EQ(join_records(given, d).records, plain_join::joined(given, plain_k(d))) << "D " << d;
    }
  }
}

TEST(Join, TestDrawingsGiveTheReferenceOnEveryLayer) {
  // The test drawings and the example drawing are all checked, layer by layer.
  for (const auto& path : drawings_in(POLYDUMP_TESTDATA)) expect_reference_on_layers(path);
  expect_reference_on_layers(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf");
}

TEST(Join, SharedRealDrawingsGiveTheReferenceOnEveryLayer) {
  const std::filesystem::path folder = POLYDUMP_SHARED_DRAWINGS;
  if (!std::filesystem::is_directory(folder)) {
    const char* const ci = std::getenv("CI");
    // Where the environment variable CI is "true", a missing folder fails the test; anywhere else,
    // the test is skipped.
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "no folder of shared real drawings at " << folder;
    GTEST_SKIP() << "no folder of shared real drawings at " << folder << " (POLYDUMP_SHARED_DRAWINGS)";
  }
  for (const auto& path : drawings_in(folder)) expect_reference_on_layers(path);
}

}  // namespace
