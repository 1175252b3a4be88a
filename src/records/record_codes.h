// The record codes of the point-list file, one a line of it: what each record holds. Every
// reader writes them and the picture reads them.
#pragma once

namespace polydump {

inline constexpr int kRecordVertex = 0;       // every vertex after the first: x, y
inline constexpr int kRecordFirstVertex = 1;  // the first vertex after a record 7: x, y
inline constexpr int kRecordLowerCorner = 4;  // the extents' lower corner: x, y
inline constexpr int kRecordUpperCorner = 5;  // the extents' upper corner: x, y
inline constexpr int kRecordAltitudes = 6;    // the altitude range after each record 5: 0, 0
inline constexpr int kRecordPolyline = 7;     // a polyline begins: 0, 0

}  // namespace polydump
