// Point-list files compared by their values. The program and the reference of
// plain_world_reader.h may add the terms of a placed point in different orders, so a placed
// point is held to the reference within the rounding that an order can make, not byte for
// byte; a point written as the drawing stores it, and every record code, must be the same. The
// world geometry's tests and the entity reader's fuzzer compare with it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "plain_world_reader.h"

namespace world_records {

// A record as the file prints it.
struct Printed {
  std::string code, x, y;
  double x_value() const { return std::strtod(x.c_str(), nullptr); }
  double y_value() const { return std::strtod(y.c_str(), nullptr); }
  std::string text() const { return code + " " + x + " " + y; }
};

/// The records of a point-list file: code, tab, value, tab, value, CR LF. A line of another
/// form gives a record of its whole text as the code, which no comparison takes for a record.
inline std::vector<Printed> printed(std::string_view rak) {
  std::vector<Printed> out;
  while (!rak.empty()) {
    const std::size_t end = rak.find("\r\n");
    const std::string_view line = rak.substr(0, end);
    rak.remove_prefix(end == std::string_view::npos ? rak.size() : end + 2);
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
      out.push_back({"malformed: " + std::string(line), "", ""});
      continue;
    }
    out.push_back({std::string(line.substr(0, tab1)), std::string(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                   std::string(line.substr(tab2 + 1))});
  }
  return out;
}

namespace detail {

inline std::string at(std::size_t index, const std::string& program, const std::string& other) {
  return "record " + std::to_string(index + 1) + ": \"" + program + "\", expected \"" + other + "\"";
}

inline std::string count(std::size_t program, std::size_t other) {
  return std::to_string(program) + " records, expected " + std::to_string(other);
}

// A printed value is its exact value rounded to 6 decimals: half a unit of the last one.
constexpr double kPrinting = 0.5e-6 * (1 + 1e-9);
// The rounding of a few dozen operations, with room to spare, relative to the terms' sizes.
constexpr double kOrder = 1e-9;
// Beyond this the terms may overflow in one order and not in another.
constexpr double kLargest = 1e290;

inline bool close_enough(double program, const plain_world::Term& reference) {
  // The reference leaves what an extrusion of length 0 draws undecided (its axes are not
  // numbers); the program takes the default for it, which the arithmetic's tests hold.
  if (std::isnan(reference.value)) return true;
  if (!std::isfinite(reference.size) || reference.size > kLargest) return true;
  return std::isfinite(program) && std::fabs(program - reference.value) <= kPrinting + kOrder * reference.size;
}

}  // namespace detail

/// How the program's point-list file rak differs from the reference's records; empty when it
/// does not. A record the reference wrote as stored must be printed the same; the values of
/// any other are held to the reference within the rounding of the terms they were added from,
/// when those are finite and not near overflowing (else, or where the reference's value is not
/// a number, any value goes).
inline std::string difference(std::string_view rak, const std::vector<plain_world::Record>& reference) {
  const std::vector<Printed> program = printed(rak);
  for (std::size_t i = 0; i < program.size() && i < reference.size(); ++i) {
    const plain_world::Record& r = reference[i];
    const Printed expected{std::to_string(r.code), plain_dxf::detail::value_text(r.x.value),
                           plain_dxf::detail::value_text(r.y.value)};
    const Printed& p = program[i];
    const bool same = p.code == expected.code &&
                      (r.as_stored ? p.x == expected.x && p.y == expected.y
                                   : detail::close_enough(p.x_value(), r.x) && detail::close_enough(p.y_value(), r.y));
    if (!same) return detail::at(i, p.text(), expected.text());
  }
  if (program.size() != reference.size()) return detail::count(program.size(), reference.size());
  return {};
}

/// How rak differs from expected, rows worked out by hand with 6 decimals: the same codes, and
/// values within a unit of the sixth decimal (the hand's rounding and the program's may fall on
/// either side of a half).
inline std::string difference(std::string_view rak, std::string_view expected) {
  const std::vector<Printed> program = printed(rak);
  const std::vector<Printed> hand = printed(expected);
  constexpr double kUnit = 1e-6 * (1 + 1e-9);
  for (std::size_t i = 0; i < program.size() && i < hand.size(); ++i) {
    const Printed& p = program[i];
    const Printed& h = hand[i];
    const bool same = p.code == h.code && std::fabs(p.x_value() - h.x_value()) <= kUnit &&
                      std::fabs(p.y_value() - h.y_value()) <= kUnit;
    if (!same) return detail::at(i, p.text(), h.text());
  }
  if (program.size() != hand.size()) return detail::count(program.size(), hand.size());
  return {};
}

}  // namespace world_records
