// A plain reading of the join's rule, written apart from the program's join to be held
// against it: point-list records as text in, the joined records as text out, every end
// compared with every other (quadratic), the values read as 128-bit millionths. For the tests
// of the join only; values of 10^30 units and more are not taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plain_join {

__extension__ typedef __int128 Millionths;

struct Point {
  std::string x, y;  // as the file writes them
};

using List = std::vector<Point>;

/// The millionths of a value written with six decimals; nothing for +INF, -INF, +NAN, -NAN.
inline std::optional<Millionths> millionths(const std::string& text) {
  if (text.find_first_of("IN") != std::string::npos) return std::nullopt;
  Millionths value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return text[0] == '-' ? -value : value;
}

inline bool meet(const Point& a, const Point& b, Millionths k) {
  const auto ax = millionths(a.x), ay = millionths(a.y), bx = millionths(b.x), by = millionths(b.y);
  if (!ax || !ay || !bx || !by) return false;
  const Millionths dx = *ax > *bx ? *ax - *bx : *bx - *ax;
  const Millionths dy = *ay > *by ? *ay - *by : *by - *ay;
  return dx <= k && dy <= k;
}

inline bool alike(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

inline std::string line(const std::string& code, const Point& p) { return code + "\t" + p.x + "\t" + p.y + "\r\n"; }

inline std::string written(const List& list) {
  std::string text = "7\t0.000000\t0.000000\r\n";
  for (std::size_t i = 0; i < list.size(); ++i) text += line(i == 0 ? "1" : "0", list[i]);
  return text;
}

/// The records of text with their point lists joined, ends meeting within k millionths: the
/// other records first, as they come, then the lists.
inline std::string joined(const std::string& text, Millionths k) {
  std::string others;
  std::vector<List> lists;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    const std::string record = text.substr(at, end - at);
    at = end + 2;
    const std::size_t tab = record.find('\t'), tab2 = record.find('\t', tab + 1);
    const std::string code = record.substr(0, tab);
    const Point point{record.substr(tab + 1, tab2 - tab - 1), record.substr(tab2 + 1)};
    if (code == "7") {
      lists.emplace_back();
    } else if (code == "1" || code == "0") {
      lists.back().push_back(point);
    } else {
      others += record + "\r\n";
    }
  }
  const auto open = [&](const List& list) { return list.size() >= 2 && !alike(list.front(), list.back()); };
  std::vector<bool> used(lists.size());
  // The first unused open list, after list, whose first (or last) point meets p.
  const auto first_meeting = [&](const Point& p, bool last_end) -> std::optional<std::size_t> {
    for (std::size_t j = 0; j < lists.size(); ++j) {
      if (!used[j] && open(lists[j]) && meet(p, last_end ? lists[j].back() : lists[j].front(), k)) return j;
    }
    return std::nullopt;
  };
  std::string out = others;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (!open(lists[i])) {
      out += written(lists[i]);
      continue;
    }
    if (used[i]) continue;
    used[i] = true;
    List chain = lists[i];
    const auto closed = [&] { return meet(chain.back(), chain.front(), k); };
    while (!closed()) {
      List next;
      if (const auto j = first_meeting(chain.back(), false)) {
        next = lists[*j];
        used[*j] = true;
      } else if (const auto j = first_meeting(chain.back(), true)) {
        next.assign(lists[*j].rbegin(), lists[*j].rend());
        used[*j] = true;
      } else {
        break;
      }
      chain.insert(chain.end(), next.begin() + 1, next.end());
    }
    while (!closed()) {
      List before;
      if (const auto j = first_meeting(chain.front(), true)) {
        before = lists[*j];
        used[*j] = true;
      } else if (const auto j = first_meeting(chain.front(), false)) {
        before.assign(lists[*j].rbegin(), lists[*j].rend());
        used[*j] = true;
      } else {
        break;
      }
      chain.insert(chain.begin(), before.begin(), before.end() - 1);
    }
    if (closed()) chain.back() = chain.front();
    out += written(chain);
  }
  return out;
}

}  // namespace plain_join
