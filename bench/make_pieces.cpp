// Writes a drawing of many short pieces laid end to end for the join's benchmark: rows of
// two-vertex LWPOLYLINEs on layer SHORE, each row a chain of ten pieces given out of order,
// some reversed, some a millionth astray, as CAD shores come. bench/join.sh builds and runs it.
//
//   make_pieces PIECES OUTPUT_PATH
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The pieces of a row, in the order they are given: every chain is found from both ends.
constexpr int kRow = 10;
constexpr int kOrder[kRow] = {3, 0, 7, 1, 9, 4, 2, 8, 5, 6};

void write_piece(std::FILE* out, double x1, double y, double x2) {
  std::fprintf(out, "0\nLWPOLYLINE\n8\nSHORE\n90\n2\n10\n%.6f\n20\n%.6f\n10\n%.6f\n20\n%.6f\n", x1, y, x2, y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pieces PIECES OUTPUT_PATH\n");
    return 2;
  }
  const std::uint64_t pieces = std::strtoull(argv[1], nullptr, 10);
  std::FILE* const out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out, "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n%d\n20\n%llu\n0\nENDSEC\n"
                    "0\nSECTION\n2\nENTITIES\n",
               kRow * 100, static_cast<unsigned long long>(pieces / kRow + 1));
  std::uint32_t state = 1;
  for (std::uint64_t i = 0; i < pieces; ++i) {
    const double y = static_cast<double>(i / kRow);
    const int k = kOrder[i % kRow];
    state = state * 1103515245u + 12345u;
    const double astray = (state >> 16) % 4 == 0 ? 0.000001 : 0.0;
    const double from = k * 100.0 + 1000.5;
    const double to = (k + 1) * 100.0 + 1000.5 + astray;
    if ((state >> 20) % 2 == 0) {
      write_piece(out, from, y, to);
    } else {
      write_piece(out, to, y, from);
    }
  }
  std::fprintf(out, "0\nENDSEC\n0\nEOF\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
