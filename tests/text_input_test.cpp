// The formatted reads of the text stream: what each takes, the value, and what stays unread,
// with the input cut into blocks of every small size so that a token may lie across two.
#include "text/text_input.h"

#include "platform/sixteen_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

using polydump::TextInput;

// A temporary file holding the bytes, read through a TextInput with the given block size.
class InputFile {
 public:
  // Builds the file with mkstemp, writes all the bytes, closes the descriptor and then opens the
  // path through TextInput, so that every read sees the file in blocks of block_size bytes. A
  // short write is recorded as a failure, but the test still goes on to the open.
  InputFile(const std::string& bytes, std::size_t block_size) {
    // mkstemp rewrites the six X's in place with a unique suffix, so the name must be a writable
    // array, and path_ is taken from it only after the call.
    char name[] = "/tmp/polydump-input-XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE();
    ::close(fd);
    // The open is checked here, so a case whose file cannot be opened fails at this line rather
    // than later with reads that merely look empty.
    EXPECT_TRUE(input.open(path_.c_str(), block_size));
  }
  // Closes the stream before removing the file, so each case of each block size leaves no
  // temporary file behind.
  ~InputFile() {
    input.close();
    std::remove(path_.c_str());
  }
  // The next token, or "<end>".
  std::string rest() {
    char token[80];
    // The 80-byte buffer holds at most 79 token bytes and the terminator. A read that finds no
    // token gives the word "<end>", which is why the expected rests below use it for exhausted
    // input.
    return input.read_token(token, sizeof token).ok ? token : "<end>";
  }
  TextInput input;

 private:
  std::string path_;
};

// Blocks of 1, 2, 3 and 7 bytes put block boundaries at shifting places inside every number and
// token. The default size keeps most short inputs within a single block.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, TextInput::kDefaultBlockSize};

struct DoubleCase {
  std::string text;
  bool ok;
  double value;
  // The next token after the read, or "<end>" when none is left; it shows how much the read
  // consumed, even when the read failed.
  const char* rest;
};

// The cases fix the grammar. An exponent counts only when digits follow the 'e' and its sign;
// otherwise the read stops before the 'e' ("1e+x" leaves "e+x"). A failed read still consumes the
// sign and any point it scanned ("-.x" leaves "x"). The infinity and not-a-number words are taken
// only in upper case and only after a sign. Overflow gives ±HUGE_VAL and underflow gives 0. In the
// long case the 1 is the 404th decimal, so 1e-404 times 1e410 is 1e6.
TEST(TextInput, DoubleReads) {
  const double inf = HUGE_VAL;
  const DoubleCase cases[] = {
      {"12.5 x", true, 12.5, "x"},
      {"-406506.81444\r\n y", true, -406506.81444, "y"},
      {"12\r.5 x", true, 12.5, "x"},
      {"1.5\re2 x", true, 150, "x"},
      {"  \n-5.5", true, -5.5, "<end>"},
      {"+7", true, 7, "<end>"},
      {"1e5", true, 1e5, "<end>"},
      {"1E-2x", true, 0.01, "x"},
      {"-.5e+1", true, -5, "<end>"},
      {"1e x", true, 1, "e"},
      {"1ex", true, 1, "ex"},
      {"1e+x", true, 1, "e+x"},
      {"1E-", true, 1, "E-"},
      {"1.5.3", true, 1.5, ".3"},
      {".5", true, 0.5, "<end>"},
      {"5.", true, 5, "<end>"},
      {"0x1A", true, 0, "x1A"},
      {"10abc", true, 10, "abc"},
      {".", false, 0, "<end>"},
      {"-.x", false, 0, "x"},
      {"-abc", false, 0, "abc"},
      {"abc", false, 0, "abc"},
      {"inf", false, 0, "inf"},
      {"nan", false, 0, "nan"},
      {"INF", false, 0, "INF"},
      {"+INX", false, 0, "INX"},
      {"-IN", false, 0, "IN"},
      {"+NA", false, 0, "NA"},
      {"+INF", true, inf, "<end>"},
      {"-INF", true, -inf, "<end>"},
      {"-INFINITY", true, -inf, "INITY"},
      {"1e400", true, inf, "<end>"},
      {"-1e400", true, -inf, "<end>"},
      {"1e99999999999999999999", true, inf, "<end>"},
      {"1e-400", true, 0, "<end>"},
      {"4.9e-324", true, 4.9406564584124654e-324, "<end>"},
      {"0.000" + std::string(400, '0') + "1e410", true, 1e6, "<end>"},
      {"1\r2.\r5", true, 12.5, "<end>"},
      {"", false, 0, "<end>"},
      {" \x1A" "5", false, 0, "<end>"},
  };
  for (const DoubleCase& c : cases) {
    for (std::size_t block : kBlockSizes) {
      SCOPED_TRACE(c.text + " in blocks of " + std::to_string(block));
      InputFile file(c.text, block);
      // Each case is read from a fresh file, so the read always starts at the beginning of the
      // input.
      const polydump::DoubleRead read = file.input.read_double();
      EXPECT_EQ(read.ok, c.ok);
      if (c.ok) {
        // A failed read's value is not compared, only its ok flag and what it left unread.
        EXPECT_EQ(read.value, c.value);
      }
      EXPECT_EQ(file.rest(), c.rest);
    }
  }
}

TEST(TextInput, NotANumberWordsKeepTheirSign) {
  // Blocks of 3 cut each word after its sign and first two letters. signbit is the only way to
  // tell the two results apart, because NaN compares unequal even to itself.
  InputFile file("+NAN -NAN", 3);
  const double positive = file.input.read_double().value;
  const double negative = file.input.read_double().value;
  EXPECT_TRUE(std::isnan(positive) && !std::signbit(positive));
  EXPECT_TRUE(std::isnan(negative) && std::signbit(negative));
}

// Every text generated has a point and at least one decimal, so it always lies inside the grammar
// and the read must succeed. Every tenth number gets up to 39 integer digits, every seventh up to
// 900 decimals, and about a third get an exponent from -350 to 349.
TEST(TextInput, DoubleReadsAgreeWithStrtod) {
  // Random numbers inside the grammar, long mantissas and extreme exponents included.
  std::mt19937_64 random(7);
  const char* const digits = "0123456789";
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    if (random() % 2) text += random() % 2 ? '-' : '+';
    const int integer_digits = static_cast<int>(random() % (i % 10 == 0 ? 40 : 8));
    for (int d = 0; d < integer_digits; ++d) text += digits[random() % 10];
    text += '.';
    const int fraction_digits = 1 + static_cast<int>(random() % (i % 7 == 0 ? 900 : 12));
    for (int d = 0; d < fraction_digits; ++d) text += digits[random() % 10];
    if (random() % 3 == 0) {
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 700) - 350);
    }
    // A line end after the number lets short numbers be taken whole in the block.
    if (random() % 2) text += "\r\n";
    SCOPED_TRACE(text);
    // Odd rounds use blocks of 5 bytes, so long mantissas cross many block boundaries; even rounds
    // use the default size.
    InputFile file(text, i % 2 ? 5 : TextInput::kDefaultBlockSize);
    const polydump::DoubleRead read = file.input.read_double();
    ASSERT_TRUE(read.ok);
    // The comparison is exact, so the read must round every case to the same double as strtod,
    // including overflow to HUGE_VAL. strtod stops at the optional "\r\n".
    EXPECT_EQ(read.value, std::strtod(text.c_str(), nullptr));
  }
}

TEST(SixteenBytes, MasksAgreeWithTheByteByByteOnes) {
  // Every byte value at every place, among random neighbours.
  std::mt19937 random(16);
  // One chunk is reused for every case, and all of its bytes are overwritten before each
  // comparison.
  char chunk[polydump::sixteen_bytes::kWidth];
  for (int place = 0; place < polydump::sixteen_bytes::kWidth; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      // About a quarter of the neighbours are a carriage return, line feed, space or tab, so the
      // masks are tested with white space on either side of the byte under test.
      for (char& c : chunk) c = static_cast<char>(random() % 4 == 0 ? "\r\n \t"[random() % 4] : random());
      chunk[place] = static_cast<char>(byte);
      SCOPED_TRACE("byte " + std::to_string(byte) + " at " + std::to_string(place));
      // The vector masks must match the byte-by-byte references bit for bit, for all 256 byte
      // values at every position.
      EXPECT_EQ(polydump::sixteen_bytes::between_tokens(chunk), polydump::sixteen_bytes::between_tokens_bytewise(chunk));
      EXPECT_EQ(polydump::sixteen_bytes::equal(chunk, '\r'), polydump::sixteen_bytes::equal_bytewise(chunk, '\r'));
    }
  }
}

struct IntCase {
  const char* text;
  bool ok;
  // Whether the digits read fit in an int. The value is compared only when they do.
  bool in_range;
  int value;
  const char* rest;
};

// An out-of-range number still counts as read, and all of its digits are consumed ("9999… y"
// leaves "y"). Range is therefore judged on the whole digit string: the first ten digits of
// "-21474836480" alone would give the least int. "+-3" fails after taking one sign and leaves
// "-3".
TEST(TextInput, IntReads) {
  const IntCase cases[] = {
      {"10.5", true, true, 10, ".5"},
      {"-7", true, true, -7, "<end>"},
      {"+20 x", true, true, 20, "x"},
      {"2abc", true, true, 2, "abc"},
      {"+-3", false, false, 0, "-3"},
      {"-", false, false, 0, "<end>"},
      {"x", false, false, 0, "x"},
      {".5", false, false, 0, ".5"},
      {"2147483647", true, true, 2147483647, "<end>"},
      {"-2147483648", true, true, -2147483647 - 1, "<end>"},
      {"2147483648", true, false, 0, "<end>"},
      {"-2147483649", true, false, 0, "<end>"},
      {"-21474836480", true, false, 0, "<end>"},  // its first ten digits alone would be the least int
      {"99999999999999999999999 y", true, false, 0, "y"},
      {"1\r0", true, true, 10, "<end>"},
      {"-42\r\n y", true, true, -42, "y"},
      {"12\r34 x", true, true, 1234, "x"},
  };
  for (const IntCase& c : cases) {
    for (std::size_t block : kBlockSizes) {
      SCOPED_TRACE(std::string(c.text) + " in blocks of " + std::to_string(block));
      InputFile file(c.text, block);
      const polydump::IntRead read = file.input.read_int();
      EXPECT_EQ(read.ok, c.ok);
      EXPECT_EQ(read.in_range, c.in_range);
      // Out-of-range values are not compared.
      if (c.in_range) {
        EXPECT_EQ(read.value, c.value);
      }
      EXPECT_EQ(file.rest(), c.rest);
    }
  }
}

TEST(TextInput, TokenReads) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  };
  // White space includes \v and \f. A carriage return is dropped wherever it stands, so "a\rb"
  // reads as "ab". NUL separates tokens. Byte 0x1A ends the input, so "cd" is never read. Bytes
  // above 127 and byte 0x01 are token bytes.
  const Case cases[] = {
      {"  abc \n\tdef\v\fg ", {"abc", "def", "g"}},
      {"a\rb\r\nc\r", {"ab", "c"}},
      {std::string("a\0b", 3), {"a", "b"}},
      {"ab\x1A" "cd", {"ab"}},
      {"\x80\xff \x01", {"\x80\xff", "\x01"}},
      {"", {}},
      {" \r\n ", {}},
  };
  for (const Case& c : cases) {
    for (std::size_t block : kBlockSizes) {
      SCOPED_TRACE("blocks of " + std::to_string(block));
      InputFile file(c.text, block);
      for (const std::string& token : c.tokens) EXPECT_EQ(file.rest(), token);
      // The end is asked for twice, so a read past the end must keep reporting "<end>".
      EXPECT_EQ(file.rest(), "<end>");
      EXPECT_EQ(file.rest(), "<end>");
    }
  }
}

TEST(TextInput, LongTokenIsTakenWholeAndCut) {
  for (std::size_t block : kBlockSizes) {
    // The 100 x's end in "\r\n", so the first token is followed by a line end, while the 79 y's
    // fill the buffer exactly.
    InputFile file(std::string(100, 'x') + "\r\n" + std::string(79, 'y') + " z", block);
    char token[80] = "unchanged";
    polydump::TokenRead read = file.input.read_token(token, sizeof token);
    EXPECT_TRUE(read.ok);
    // length reports the whole token read, 100 bytes, while the buffer keeps the first 79 and the
    // terminator.
    EXPECT_EQ(read.length, 100u);
    EXPECT_EQ(std::string(token), std::string(79, 'x'));
    // The rest of the long token was consumed along with it, so the next read starts at the y's.
    read = file.input.read_token(token, sizeof token);
    EXPECT_EQ(read.length, 79u);
    EXPECT_EQ(std::string(token), std::string(79, 'y'));
    EXPECT_TRUE(file.input.read_token(token, sizeof token).ok);
    EXPECT_FALSE(file.input.read_token(token, sizeof token).ok);
    EXPECT_EQ(std::string(token), "z");  // a failed read leaves the buffer as it was
  }
}

TEST(TextInput, DiscardLineAndEnd) {
  // Blocks of 2 put boundaries inside "x y" and just before each line feed.
  InputFile file("x y\n-\nz", 2);
  // The read fails on "x" without taking it, as in the IntReads cases, so discard_line drops "x y"
  // and its line feed.
  EXPECT_FALSE(file.input.read_int().ok);
  EXPECT_TRUE(file.input.discard_line());
  EXPECT_FALSE(file.input.read_int().ok);  // takes the sign and stops before the line feed
  EXPECT_TRUE(file.input.discard_line());
  // at_end is still false while "z" remains. It turns true only after the last token is read, and
  // discard_line then reports that there was nothing to drop.
  EXPECT_FALSE(file.input.at_end());
  EXPECT_EQ(file.rest(), "z");
  EXPECT_TRUE(file.input.at_end());
  EXPECT_FALSE(file.input.discard_line());
}

TEST(TextInput, ReadErrorEndsTheInput) {
  TextInput input;
  // Opening a directory is expected to succeed, while reading it fails. The test checks that the
  // failure shows up as no token plus a nonzero read_error, rather than as ordinary end of input.
  ASSERT_TRUE(input.open("/"));
  char token[80];
  EXPECT_FALSE(input.read_token(token, sizeof token).ok);
  EXPECT_NE(input.read_error(), 0);
  input.close();
}

}  // namespace
