// The point-list library: the reader gives back the records the program writes, every value
// exactly, in blocks of any size; each kind of bad file is wrong at its line, through the C
// interface too; the NRUTIL arrays hold every vertex and list; and the headers serve C callers.
#include <gtest/gtest.h>
#include <seawrack_polydump/rak.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <seawrack_polydump/rak.hpp>
#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/value_format.h"
#include "rak/array_loading.h"
#include "rak/point_list_reader.h"
#include "rak_c_caller.h"
#include "readers/entities/entity_reader.h"
#include "records/record_codes.h"
#include "records/record_output.h"
#include "records/record_writer.h"
#include "scratch_files.h"
#include "scratch_folder.h"

namespace {

using namespace polydump;

// Doubles are compared by their bits, so a NaN read back equals the NaN written (a plain == would
// never match) while 0.0 and -0.0, or NaNs of opposite sign, stay apart.
struct Recorded {
  int code;
  double first, second;
  bool operator==(const Recorded& other) const {
    return code == other.code && std::bit_cast<std::uint64_t>(first) == std::bit_cast<std::uint64_t>(other.first) &&
           std::bit_cast<std::uint64_t>(second) == std::bit_cast<std::uint64_t>(other.second);
  }
};

// A list in memory, handed out as the reader asks, failing with EIO once fail_at bytes are read.
struct MemoryList {
  std::string_view text;
  std::size_t fail_at = std::string_view::npos;
  std::size_t pos = 0;

  // The reader's source callback: copies up to size bytes and returns their count, 0 once the text
  // is used up, or -1 with errno set to EIO once fail_at bytes have gone out. For example, with 10
  // bytes of text, fail_at 6 and size 4, the calls return 4, then 2, then -1.
  static long read(void* source, char* data, std::size_t size) {
    auto& list = *static_cast<MemoryList*>(source);
    if (list.pos >= list.fail_at) {
      errno = EIO;
      return -1;
    }
    // fail_at is also a bound, so no copy runs past it and the next call fails exactly there; with
    // the default npos, fail_at - pos stays huge and never limits.
    const std::size_t count = std::min({size, list.text.size() - list.pos, list.fail_at - list.pos});
    std::copy_n(list.text.data() + list.pos, count, data);
    list.pos += count;
    return static_cast<long>(count);
  }
};

// What a reader made of a list: its records, then how it ended.
struct Reading {
  std::vector<Recorded> records;
  PointListReader::Step step;
  std::uint64_t line;
  std::string what;
};

// Reads until the first step that is not a record, and checks that the records carry consecutive
// line numbers counting from 1.
Reading read_list(std::string_view text, std::size_t block_size, std::size_t fail_at = std::string_view::npos) {
  MemoryList list{text, fail_at};
  const auto reader = std::make_unique<PointListReader>(MemoryList::read, &list, block_size);
  Reading reading;
  PointRecord record;
  while ((reading.step = reader->next(record)) == PointListReader::Step::record) {
    EXPECT_EQ(record.line, reading.records.size() + 1);
    reading.records.push_back({record.code, record.first, record.second});
  }
  // The end and a wrong line stay as they are.
  EXPECT_EQ(reader->next(record), reading.step);
  // line() and what() are read only after the repeated next(), so they must hold their values
  // across it.
  reading.line = reader->line();
  reading.what = reader->what();
  return reading;
}

// A record as the record writer writes it.
std::string record_line(int code, double first, double second) {
  // format_value returns the end of the text it wrote, so append takes the characters between
  // value and that end; the buffer is reused for the second value.
  char value[kMaxValueChars];
  std::string line = std::to_string(code);
  line.append("\t").append(value, format_value(first, value));
  line.append("\t").append(value, format_value(second, value));
  return line + "\r\n";
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Blocks of 1, 2 and 7 bytes split every record, tab and value across block boundaries at many
// offsets; the last size is the reader's own.
constexpr std::size_t kBlockSizes[] = {1, 2, 7, 64, PointListReader::kBlockSize};

TEST(PointListReaderTest, RecordsComeBackAsTheRecordWriterWroteThem) {
  // The values include both infinities, NaN and its negation, the largest negative double and the
  // smallest subnormal, so each edge of the number text is read back.
  const std::vector<Recorded> written = {
      {kRecordLowerCorner, 402150.25, 6203410.5}, {kRecordUpperCorner, 404980.75, 6205122.125},
      {kRecordAltitudes, 0, 0},                   {kRecordPolyline, 0, 0},
      {kRecordFirstVertex, -0.0000004, 1e300},    {kRecordVertex, kInf, -kInf},
      {kRecordVertex, kNan, -kNan},               {kRecordVertex, 0.1234565, -123456789012.3456789},
      {kRecordVertex, -1.7976931348623157e308, 4.9e-324},
  };
  // What the list holds is each value with six decimals, read exactly.
  std::string text;
  std::vector<Recorded> expected;
  // Formats and then parses the value, so the expected record is what the six-decimal text reads
  // as rather than the double first given, such as 0.1234565 or -0.0000004.
  const auto as_written = [](double value) {
    char out[kMaxValueChars];
    return parse_number(std::string_view(out, format_value(value, out) - out)).value;
  };
  for (const Recorded& r : written) {
    text += record_line(r.code, r.first, r.second);
    expected.push_back({r.code, as_written(r.first), as_written(r.second)});
  }
  for (const std::size_t block_size : kBlockSizes) {
    SCOPED_TRACE(block_size);
    const Reading reading = read_list(text, block_size);
    EXPECT_EQ(reading.step, PointListReader::Step::end);
    EXPECT_EQ(reading.records, expected);
  }
  // Line feeds alone, as a text tool may leave them; the first Ctrl-Z ends the text, as a
  // text stream reads it.
  EXPECT_EQ(read_list("7\t0\t0\n1\t1.5\t-2\n", 3).records, (std::vector<Recorded>{{7, 0, 0}, {1, 1.5, -2}}));
  // Only the text before the Ctrl-Z counts, so the bad line after it is never read and the step is
  // end, not wrong.
  const Reading ended = read_list("7\t0\t0\r\n\x1a" "9\tnot a record", 3);
  EXPECT_EQ(ended.step, PointListReader::Step::end);
  EXPECT_EQ(ended.records, (std::vector<Recorded>{{7, 0, 0}}));
}

TEST(PointListReaderTest, BadFileIsWrongAtItsLine) {
  const std::string record = "1\t1.000000\t2.000000\r\n";
  const std::string elf("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\x10\x10\0\0\0\0\0\0\n", 33);
  // 4294967297 is 2^32 + 1, which cut to 32 bits would be the valid code 1; it must still be
  // refused. The ELF text is built with an explicit length because it holds NUL bytes.
  const struct {
    std::string text;
    std::uint64_t line;
    std::string_view what;
  } cases[] = {
      {record + "9\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)"},
      {record + "-1\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)"},
      {record + "4294967297\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)"},
      {record + "x\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)"},
      {" 1\t1\t2\r\n", 1, "has no record code (0, 1, 4, 5, 6 or 7)"},
      {record + record + "1\t1.5\r\n", 3, "is not a record code and two values separated by tabs"},
      {"1\t1\t2\t3\r\n", 1, "is not a record code and two values separated by tabs"},
      {"1 1 2\r\n", 1, "is not a record code and two values separated by tabs"},
      {record + "\r\n", 2, "is not a record code and two values separated by tabs"},
      {elf, 1, "is not a record code and two values separated by tabs"},
      {std::string("1\t\0\t2\r\n", 7), 1, "has a first value that is not a number"},
      {"1\tabc\t2\r\n", 1, "has a first value that is not a number"},
      {"1\tINF\t2\r\n", 1, "has a first value that is not a number"},
      {"1\t\t2\r\n", 1, "has a first value that is not a number"},
      {"1\t1\t2x\r\n", 1, "has a second value that is not a number"},
      {"1\t1\t2 \r\n", 1, "has a second value that is not a number"},
      {"1\t1\t2\r\r\n", 1, "has a second value that is not a number"},
      {"1\t" + std::string(400, '9') + "\t2\r\n", 1, "has a first value longer than any written (317 characters)"},
      {"1\t1\t" + std::string(318, '2') + "\r\n", 1, "has a second value longer than any written (317 characters)"},
      {record + "1\t1\t2", 2, "ends without a line end: the list is cut short"},
      {record + "1\t1\t" + std::string(700, '2') + "\r\n", 2, "is longer than any record"},
      {"1\t1\t" + std::string(100000, '2'), 1, "is longer than any record"},
      {std::string(5000, '\0'), 1, "is longer than any record"},
  };
  // Each case is read in every block size; the records before the bad line must all come out,
  // hence the count is line - 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    for (const std::size_t block_size : kBlockSizes) {
      const Reading reading = read_list(c.text, block_size);
      EXPECT_EQ(reading.step, PointListReader::Step::wrong);
      EXPECT_EQ(reading.line, c.line);
      EXPECT_EQ(reading.what, c.what);
      EXPECT_EQ(reading.records.size(), c.line - 1);
    }
  }
}

TEST(PointListReaderTest, CutAtEveryByteTheRecordsBeforeTheCutStay) {
  const std::string text = file_text(std::filesystem::path(POLYDUMP_TESTDATA) / "jsdxf-issue42.rak");
  ASSERT_FALSE(text.empty());
  const std::vector<Recorded> whole = read_list(text, PointListReader::kBlockSize).records;
  // Every prefix of the file is read; each complete line ends in a line feed, so the number of
  // line feeds in the prefix is the number of records expected.
  for (std::size_t size = 0; size < text.size(); ++size) {
    SCOPED_TRACE(size);
    const std::string_view cut(text.data(), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(cut.begin(), cut.end(), '\n'));
    const Reading reading = read_list(cut, 5);
    EXPECT_EQ(reading.records, std::vector<Recorded>(whole.begin(), whole.begin() + lines));
    // A prefix that is empty or ends at a line end is a clean end; anything else leaves a partial
    // line, which is wrong at the line after the last complete one.
    if (cut.empty() || cut.ends_with('\n')) {
      EXPECT_EQ(reading.step, PointListReader::Step::end);
    } else {
      EXPECT_EQ(reading.line, lines + 1);
      EXPECT_EQ(reading.what, "ends without a line end: the list is cut short");
    }
  }
  // A read that fails in line 4: the records before it, and the line it stopped in.
  std::size_t fourth_line = 0;
  for (int feeds = 0; feeds < 3; ++feeds) fourth_line = text.find('\n', fourth_line) + 1;
  for (const std::size_t block_size : kBlockSizes) {
    const Reading reading = read_list(text, block_size, fourth_line + 5);
    EXPECT_EQ(reading.step, PointListReader::Step::wrong);
    EXPECT_EQ(reading.records.size(), 3u);
    EXPECT_EQ(reading.line, 4u);
    EXPECT_EQ(reading.what, "cannot be read");
  }
}

class RakTest : public testing::Test {
 protected:
  // The file is written in binary mode so the bytes land unchanged, and the full path is returned
  // for the reader.
  std::string write(const char* name, std::string_view text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The program's point lists: those the test drawings are held to, and the sample drawings
  // converted here by the entity reader.
  std::vector<std::string> program_lists() const {
    std::vector<std::string> lists;
    for (const auto& entry : std::filesystem::directory_iterator(POLYDUMP_TESTDATA))
      if (entry.path().extension() == ".rak") lists.push_back(entry.path().string());
    for (const char* sample : {"map1", "harbour"}) {
      const std::string list = (dir_ / (std::string(sample) + ".rak")).string();
      GroupInput input;
      RecordWriter writer;
      EXPECT_TRUE(input.open((std::filesystem::path(POLYDUMP_EXAMPLES) / (std::string(sample) + ".dxf")).c_str()));
      EXPECT_TRUE(writer.create(list.c_str()));
      RecordOutput output(writer, "HA_6292");
      // Converts the sample drawing's layer HA_6292 with default options; the writer must close
      // successfully before the list is read back.
      read_entities(input, output, {});
      input.close();
      EXPECT_TRUE(writer.close());
      lists.push_back(list);
    }
    return lists;
  }

  // scratch_ is declared before dir_ because members are initialised in declaration order and dir_
  // refers to scratch_'s path.
  ScratchFolder scratch_{"rak"};
  const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(RakTest, ProgramsListsReadBackToTheirOwnBytes) {
  std::size_t vertices = 0;
  for (const std::string& path : program_lists()) {
    SCOPED_TRACE(path);
    const std::string text = file_text(path);
    char message[256] = "";
    rak_reader* reader = rak_open(path.c_str(), message, sizeof message);
    ASSERT_NE(reader, nullptr) << message;
    std::string again;
    rak_record record;
    int status;
    // Each record is rewritten with the writer's own format and must reproduce the file byte for
    // byte, so the reader loses no digit the writer put out.
    for (unsigned long long line = 1; (status = rak_read(reader, &record, message, sizeof message)) == 1; ++line) {
      EXPECT_EQ(record.line, line);
      again += record_line(record.code, record.x, record.y);
      vertices += record.code == kRecordFirstVertex || record.code == kRecordVertex;
    }
    rak_close(reader);
    EXPECT_EQ(status, 0) << message;
    EXPECT_EQ(again, text);
    // The C-compiled caller must count one record per line feed, checking the C linkage of the
    // same reader.
    EXPECT_EQ(rak_c_count_records(path.c_str(), message, sizeof message),
              std::count(text.begin(), text.end(), '\n'));
  }
  EXPECT_GT(vertices, 1000u) << "lists without vertices prove little";
  EXPECT_TRUE(rak_c_nrutil_round_trip());
}

TEST_F(RakTest, MessagesNameTheLineAndTheCause) {
  const std::string missing = (dir_ / "missing.rak").string();
  const struct {
    std::string path, message;
  } cases[] = {
      {missing, "cannot open " + missing + ": No such file or directory"},
      {dir_.string(), "line 1 cannot be read: Is a directory"},
      {write("wrong.rak", "7\t0\t0\r\n1\t1\t2\r\n0\t1,5\t2\r\n"), "line 3 has a first value that is not a number"},
      {write("cut.rak", "7\t0\t0\r\n1\t1\t2"), "line 2 ends without a line end: the list is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    seawrack_polydump::rak_file list(c.path.c_str());
    rak_record record;
    // Reads until the reader stops; every case here ends in failure, so the status afterwards is
    // -1 and must stay -1 on a further read.
    while (list.read(record) == 1) {
    }
    EXPECT_FALSE(list.ok());
    EXPECT_EQ(list.read(record), -1);
    EXPECT_EQ(std::string(list.message()), c.message);
  }
  // A message cut to the room given, or none at all.
  char small[8] = "xxxxxxx";
  // An 8-byte buffer holds 7 characters and the terminating NUL, so the message is cut to "cannot
  // ".
  EXPECT_EQ(rak_open(missing.c_str(), small, sizeof small), nullptr);
  EXPECT_EQ(std::string(small), "cannot ");
  // A null message with size 0 is accepted; an empty file reads as an end, again on the second
  // read, and closing a null reader must do nothing.
  rak_reader* reader = rak_open(write("empty.rak", "").c_str(), nullptr, 0);
  ASSERT_NE(reader, nullptr);
  rak_record record;
  EXPECT_EQ(rak_read(reader, &record, nullptr, 0), 0);
  EXPECT_EQ(rak_read(reader, &record, nullptr, 0), 0);
  rak_close(reader);
  rak_close(nullptr);
}

TEST_F(RakTest, ArraysHoldEveryVertexAndWhereEachListStarts) {
  for (const std::string& path : program_lists()) {
    SCOPED_TRACE(path);
    std::vector<double> xs, ys;
    std::vector<int> starts;
    seawrack_polydump::rak_file list(path.c_str());
    rak_record record;
    while (list.read(record) == 1) {
      // A polyline record opens a list at the current vertex count, so starts are zero-based
      // indices into the vertex rows.
      if (record.code == kRecordPolyline) starts.push_back(static_cast<int>(xs.size()));
      if (record.code != kRecordFirstVertex && record.code != kRecordVertex) continue;
      xs.push_back(record.x);
      ys.push_back(record.y);
    }
    char message[256] = "";
    rak_arrays arrays;
    ASSERT_EQ(rak_load_arrays(path.c_str(), &arrays, message, sizeof message), 0) << message;
    ASSERT_EQ(arrays.vertices, static_cast<int>(xs.size()));
    ASSERT_EQ(arrays.lists, static_cast<int>(starts.size()));
    // With no vertex (no list) the array is null.
    const auto row = [&](int r) {
      // Row 0 of xy holds the x values and row 1 the y values, each with one entry per vertex.
      return arrays.xy ? std::vector<double>(arrays.xy[r], arrays.xy[r] + arrays.vertices) : std::vector<double>();
    };
    const std::vector<int> loaded_starts =
        arrays.starts ? std::vector<int>(arrays.starts, arrays.starts + arrays.lists) : std::vector<int>();
    EXPECT_EQ(arrays.xy == nullptr, xs.empty());
    EXPECT_EQ(arrays.starts == nullptr, starts.empty());
    EXPECT_EQ(row(0), xs);
    EXPECT_EQ(row(1), ys);
    EXPECT_EQ(loaded_starts, starts);
    // Freeing resets both pointers to null, so freeing twice or checking afterwards is harmless.
    rak_free_arrays(&arrays);
    EXPECT_EQ(arrays.xy, nullptr);
    EXPECT_EQ(arrays.starts, nullptr);
  }

  // No vertex and no list: NRUTIL has no array of nothing, and that is no failure.
  rak_arrays arrays;
  char message[256] = "";
  // Only corner records (codes 4 and 5): no vertex and no list, which still loads successfully
  // with null arrays.
  EXPECT_EQ(rak_load_arrays(write("extents.rak", "4\t0\t0\r\n5\t1\t1\r\n").c_str(), &arrays, message, sizeof message), 0);
  EXPECT_EQ(arrays.xy, nullptr);
  EXPECT_EQ(arrays.vertices, 0);
  EXPECT_EQ(arrays.starts, nullptr);
  EXPECT_EQ(arrays.lists, 0);

  // Records 7, 1, 0, 7, 7, 1 give three lists over three vertices: the first starts at 0, the
  // second after two vertices at 2, and the third, after an empty second list, also at 2.
  const std::string lists = write("lists.rak", "7\t0\t0\r\n1\t1\t2\r\n0\t3\t4\r\n7\t0\t0\r\n7\t0\t0\r\n1\t5\t6\r\n");
  ASSERT_EQ(load_arrays(lists.c_str(), &arrays, message, sizeof message, 3), 0) << message;
  EXPECT_EQ(std::vector<int>(arrays.starts, arrays.starts + 3), (std::vector<int>{0, 2, 2}));
  rak_free_arrays(&arrays);
  // One more than an int counts, and a file that is no list: -1 and nothing held.
  EXPECT_EQ(load_arrays(lists.c_str(), &arrays, message, sizeof message, 2), -1);
  EXPECT_EQ(std::string(message), "line 5: more point lists than an int counts (2)");
  EXPECT_EQ(arrays.xy, nullptr);
  // A wrong line stops the load with the reader's message, and neither array is left allocated.
  EXPECT_EQ(load_arrays(write("wrong.rak", "7\t0\t0\r\n1\t1\r\n").c_str(), &arrays, message, sizeof message, 3), -1);
  EXPECT_EQ(std::string(message), "line 2 is not a record code and two values separated by tabs");
  EXPECT_EQ(arrays.xy, nullptr);
  EXPECT_EQ(arrays.starts, nullptr);
}

}  // namespace
