// An existing point list read back and drawn: its records as the record writer wrote them, in
// blocks of any size; each kind of wrong line an error at its number; and the picture drawn
// from a point list the same as the one drawn while the list was written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/value_format.h"
#include "picture_reading.h"
#include "platform/system_file.h"
#include "readers/point_list/point_list_reader.h"
#include "records/record_codes.h"
#include "records/record_writer.h"
#include "ways_in/command_line/point_list_picture.h"

namespace {

using namespace polydump;

struct Recorded {
  int code;
  double first, second;
  bool operator==(const Recorded& other) const {
    return code == other.code && std::bit_cast<std::uint64_t>(first) == std::bit_cast<std::uint64_t>(other.first) &&
           std::bit_cast<std::uint64_t>(second) == std::bit_cast<std::uint64_t>(other.second);
  }
};

class Recording : public RecordListener {
 public:
  void record(int code, double first, double second) override { records.push_back({code, first, second}); }
  std::vector<Recorded> records;
};

class PointListTest : public testing::Test {
 protected:
  PointListTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("polydump-point-list-" + std::to_string(getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir_);
  }
  ~PointListTest() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // draw_point_list into a new file at picture, as the command line's temporary output.
  PictureRun draw(const std::string& list, const std::string& picture) {
    const int fd = create_for_writing(picture.c_str());
    EXPECT_GE(fd, 0);
    const PictureRun run = draw_point_list(list.c_str(), fd, list, picture);
    close_file(fd);
    return run;
  }

  // The records read from a list of text, in blocks of block_size, and the failure.
  PointListFailure read(const std::string& text, std::size_t block_size, std::vector<Recorded>& records) {
    std::ofstream(path("list.rak"), std::ios::binary) << text;
    LineInput input;
    EXPECT_TRUE(input.open(path("list.rak").c_str(), block_size));
    Recording recording;
    const PointListFailure failure = read_point_list(input, recording);
    input.close();
    records = recording.records;
    return failure;
  }

  std::filesystem::path dir_;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST_F(PointListTest, RecordsComeBackAsTheRecordWriterWroteThem) {
  const std::vector<Recorded> written = {
      {kRecordLowerCorner, 402150.25, 6203410.5}, {kRecordUpperCorner, 404980.75, 6205122.125},
      {kRecordAltitudes, 0, 0},                   {kRecordPolyline, 0, 0},
      {kRecordFirstVertex, -0.0000004, 1e300},    {kRecordVertex, kInf, -kInf},
      {kRecordVertex, kNan, -kNan},               {kRecordVertex, 0.1234565, -123456789012.3456789},
  };
  RecordWriter writer;
  ASSERT_TRUE(writer.create(path("written.rak").c_str()));
  for (const Recorded& r : written) writer.write_record(r.code, r.first, r.second);
  ASSERT_TRUE(writer.close());
  const std::string text = picture_reading::file_text(path("written.rak"));

  // What the list holds is each value with six decimals, read exactly.
  std::vector<Recorded> expected;
  const auto as_written = [](double value) {
    char out[kMaxValueChars];
    return parse_number(std::string_view(out, format_value(value, out) - out)).value;
  };
  for (const Recorded& r : written) expected.push_back({r.code, as_written(r.first), as_written(r.second)});
  for (const std::size_t block_size : {1, 2, 3, 7, 64, 4096}) {
    SCOPED_TRACE(block_size);
    std::vector<Recorded> records;
    EXPECT_FALSE(read(text, block_size, records).failed);
    EXPECT_EQ(records, expected);
  }
  // Line feeds alone, as a text tool may leave them.
  std::vector<Recorded> records;
  EXPECT_FALSE(read("7\t0\t0\n1\t1.5\t-2\n", 4096, records).failed);
  EXPECT_EQ(records, (std::vector<Recorded>{{7, 0, 0}, {1, 1.5, -2}}));
}

TEST_F(PointListTest, WrongLineIsAnErrorAtItsNumber) {
  const std::string record = "1\t1.000000\t2.000000\r\n";
  const struct {
    std::string text;
    std::uint64_t line;
    std::string_view what;
    std::size_t records_before;
  } cases[] = {
      {record + "9\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)", 1},
      {record + "x\t1\t2\r\n", 2, "has no record code (0, 1, 4, 5, 6 or 7)", 1},
      {" 1\t1\t2\r\n", 1, "has no record code (0, 1, 4, 5, 6 or 7)", 0},
      {record + record + "1\t1.5\r\n", 3, "is not a record code and two values separated by tabs", 2},
      {"1\t1\t2\t3\r\n", 1, "is not a record code and two values separated by tabs", 0},
      {"1 1 2\r\n", 1, "is not a record code and two values separated by tabs", 0},
      {record + "\r\n", 2, "is not a record code and two values separated by tabs", 1},
      {"1\tabc\t2\r\n", 1, "has a first value that is not a number", 0},
      {"1\tINF\t2\r\n", 1, "has a first value that is not a number", 0},
      {"1\t\t2\r\n", 1, "has a first value that is not a number", 0},
      {"1\t1\t2x\r\n", 1, "has a second value that is not a number", 0},
      {"1\t1\t2 \r\n", 1, "has a second value that is not a number", 0},
      {"1\t1\t2\r\r\n", 1, "has a second value that is not a number", 0},
      {record + "1\t1\t2", 2, "ends without a line end: the list is cut short", 1},
      {"1\t1\t" + std::string(700, '2') + "\r\n", 1, "is longer than any record", 0},
      {"1\t1\t" + std::string(5000, '2') + "\r\n", 1, "is longer than any record", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    for (const std::size_t block_size : {1, 5, 4096}) {
      std::vector<Recorded> records;
      const PointListFailure failure = read(c.text, block_size, records);
      EXPECT_TRUE(failure.failed);
      EXPECT_EQ(failure.line, c.line);
      EXPECT_EQ(failure.what, c.what);
      EXPECT_EQ(records.size(), c.records_before);
    }
  }
}

TEST_F(PointListTest, PictureOfAPointListIsThePictureDrawnWhileItWasWritten) {
  const std::string list = path("map1.rak");
  picture_reading::convert_with_picture(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf", "HA_6292", list,
                                        path("while_written.svg"), list);
  const PictureRun run = draw(list, path("drawn.svg"));
  ASSERT_TRUE(run.ok) << run.message;
  // The titles differ by the layer only, which a point list does not know.
  std::string expected = picture_reading::file_text(path("while_written.svg"));
  const std::string layer = ", layer HA_6292";
  expected.erase(expected.find(layer), layer.size());
  EXPECT_EQ(picture_reading::file_text(path("drawn.svg")), expected);
}

TEST_F(PointListTest, FailuresNameTheFileAndTheCause) {
  std::ofstream(path("wrong.rak"), std::ios::binary) << "7\t0\t0\r\n1\t1\t2\r\n0\t1,5\t2\r\n";
  const struct {
    std::string list, message;
  } cases[] = {
      {path("missing.rak"), "cannot open " + path("missing.rak") + ": No such file or directory"},
      {path("wrong.rak"), path("wrong.rak") + ", line 3 has a first value that is not a number"},
      {dir_.string(), "cannot read " + dir_.string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const PictureRun run = draw(c.list, path("p.svg"));
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, c.message);
  }
  // A picture that cannot be written: on a pipe, the header cannot go back to the start.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::ofstream(path("good.rak"), std::ios::binary) << "7\t0\t0\r\n1\t1\t2\r\n";
  const PictureRun run = draw_point_list(path("good.rak").c_str(), pipe_ends[1], "good.rak", "picture.svg");
  close_file(pipe_ends[0]);
  close_file(pipe_ends[1]);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.message, "cannot write picture.svg: Illegal seek");
}

}  // namespace
