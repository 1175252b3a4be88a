// An existing point list drawn: the picture the same as the one drawn while the list was
// written, and each failure named with its file. The reading itself is tested in rak_test.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "picture_reading.h"
#include "platform/system_file.h"
#include "scratch_folder.h"
#include "ways_in/command_line/point_list_picture.h"

namespace {

using namespace polydump;

class PointListTest : public testing::Test {
 protected:
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // draw_point_list into a new file at picture, as the command line's temporary output.
  PictureRun draw(const std::string& list, const std::string& picture) {
    const int fd = create_for_writing(picture.c_str());
    EXPECT_GE(fd, 0);
    const PictureRun run = draw_point_list(list.c_str(), fd, list, picture);
    close_file(fd);
    return run;
  }

  ScratchFolder scratch_{"point-list"};
  const std::filesystem::path& dir_ = scratch_.path();
};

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
