// The progress line's text: the drawings done, the megabytes read, the rate, and a single
// drawing's share, which never passes 100 % though pieces and layer lists read more.
#include <gtest/gtest.h>

#include "ways_in/command_line/progress_line.h"

namespace {

TEST(ProgressText, TellsDrawingsBytesRateAndShare) {
  struct Case {
    std::size_t done, drawings;
    std::uint64_t read;
    double seconds;
    std::optional<std::uint64_t> size;
    const char* text;
  };
  const Case cases[] = {
      {3, 10, 845'249'999, 2.0, std::nullopt, "3 of 10 drawings done, 845.2 MB read, 422.6 MB/s"},
      {0, 1, 0, 1.0, std::nullopt, "0 of 1 drawing done, 0.0 MB read, 0.0 MB/s"},
      {0, 1, 845'200'000, 4.0, 1'953'100'000, "0 of 1 drawing done, 845.2 of 1953.1 MB read (43 %), 211.3 MB/s"},
      {0, 1, 3'000'000, 1.0, 2'000'000, "0 of 1 drawing done, 3.0 of 2.0 MB read (100 %), 3.0 MB/s"},
      {0, 1, 5, 1.0, 0, "0 of 1 drawing done, 0.0 MB read, 0.0 MB/s"},
      {1, 2, 1'000'000, 0.0, std::nullopt, "1 of 2 drawings done, 1.0 MB read"},
      {12345, 1000000, 1'234'567'890'123, 3600.0, std::nullopt,
       "12345 of 1000000 drawings done, 1234567.9 MB read, 342.9 MB/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(polydump::progress_text(c.done, c.drawings, c.read, c.seconds, c.size), c.text);
  }
}

}  // namespace
