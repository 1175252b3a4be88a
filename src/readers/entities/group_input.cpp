#include "readers/entities/group_input.h"

#include <bit>
#include <cstring>

#include "numbers/number_text.h"
#include "platform/sixteen_bytes.h"

namespace polydump {
namespace {

// Which of the first bytes at p are digits and which are blanks, a bit each, limited to the
// first size bytes; size is at most 16 and p has 16 bytes readable.
struct CodeBytes {
  std::uint32_t digits, blanks, all;
};

CodeBytes classify_code_bytes(const char* p, std::size_t size) {
  namespace sixteen = sixteen_bytes;
  const std::uint32_t all = (std::uint32_t{1} << size) - 1;
  const std::uint32_t digits = sixteen::digits(p);
  const std::uint32_t blanks = sixteen::equal(p, ' ') | sixteen::equal(p, '\t') | sixteen::equal(p, '\r');
  return {digits & all, blanks & all, all};
}

// The group code: nearly always one to four digits with blanks around them, read here without
// a branch on their number or place; any other integer form goes the long way. Out of the int
// range it is no group code.
bool read_code(std::string_view line, int& code) {
  if (line.size() <= sixteen_bytes::kWidth) {
    const CodeBytes bytes = classify_code_bytes(line.data(), line.size());
    const int first = std::countr_zero(bytes.digits | (std::uint32_t{1} << 31));
    const std::uint32_t run = bytes.digits >> first;
    const int count = std::bit_width(run);
    // One run of one to four digits, blanks everywhere else.
    if (count >= 1 && count <= 4 && (run & (run + 1)) == 0 && (bytes.digits | bytes.blanks) == bytes.all) {
      std::uint32_t word;
      std::memcpy(&word, line.data() + first, sizeof word);
      // The digits' low halves, right-aligned in the word, the first digit in the lowest
      // byte; two multiplications combine them into the number.
      word = (word & 0x0F0F0F0F) << (8 * (4 - count));
      word = ((word * 10) + (word >> 8)) & 0x00FF00FF;
      code = static_cast<int>(((word * 100) + (word >> 16)) & 0xFFFF);
      return true;
    }
  }
  const IntegerText integer = parse_integer(Group::trimmed(line));
  code = integer.value;
  return integer.ok;
}

}  // namespace

Group GroupInput::resume() {
  const std::string_view value_line = lines_.next_line();
  if (value_line.data() == nullptr) return {Group::Status::value_missing, code_waiting_, {}};
  return {Group::Status::group, code_waiting_, value_line};
}

bool GroupInput::CodeCache::read(std::string_view line, int& code) {
  if (line.size() > kKeyBytes) return read_code(line, code);
  const std::uint64_t key = key_of(line);
  Slot& slot = slots_[slot_of(key)];
  if (slot.key == key) {
    code = slot.code;
    return true;
  }
  if (!read_code(line, code)) return false;
  slot = {key, code};
  return true;
}

}  // namespace polydump
