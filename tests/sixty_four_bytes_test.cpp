// The 64-byte masks of every instruction set the processor runs, against the plain loop, on
// bytes chosen to sit at the edges of each test (the white space range, NUL, bytes above 127).
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "platform/sixty_four_bytes.h"

namespace {

namespace sixty_four = polydump::sixty_four_bytes;

TEST(SixtyFourBytes, EveryInstructionSetMarksWhatThePlainLoopMarks) {
  const std::string edges = std::string("\t\n\v\f\r \x08\x0e\x1f!\x7f\x80\xff\x89\x8d\xa0", 17) + '\0' + "0/:";
  std::mt19937 random(64);
  std::string bytes(64, ' ');
  const sixty_four::Isa plain = sixty_four::available().front();
  for (const sixty_four::Isa isa : sixty_four::available()) {
    SCOPED_TRACE(sixty_four::name(isa));
    for (int round = 0; round < 2000; ++round) {
      for (char& c : bytes) c = edges[random() % edges.size()];
      sixty_four::use(plain);
      const std::uint64_t gaps = sixty_four::between_tokens(bytes.data());
      const std::uint64_t feeds = sixty_four::equal(bytes.data(), '\n');
      const std::uint64_t highs = sixty_four::equal(bytes.data(), '\x80');
      sixty_four::use(isa);
      ASSERT_EQ(sixty_four::between_tokens(bytes.data()), gaps);
      ASSERT_EQ(sixty_four::equal(bytes.data(), '\n'), feeds);
      ASSERT_EQ(sixty_four::equal(bytes.data(), '\x80'), highs);
      ASSERT_EQ(sixty_four::count(gaps), std::popcount(gaps));
    }
  }
  sixty_four::use(sixty_four::available().back());
}

}  // namespace
