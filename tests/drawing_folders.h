// The folders of drawings that the tests read whole: the test drawings, the sample, and the
// shared real drawings when they are there. The entity reader's tests and the world
// geometry's tests compare the program with the plain references on each of them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

/// The drawings of a folder (.dxf or .DXF), sorted by path.
inline std::vector<std::filesystem::path> drawings_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> drawings;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".dxf" || entry.path().extension() == ".DXF") drawings.push_back(entry.path());
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}
