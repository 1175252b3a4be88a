// The folders of drawings that the tests read whole: the test drawings, the sample, and the
// shared real drawings when they are there. The entity reader's tests and the world
// geometry's tests compare the program with the plain references on each of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

/// Whether the tests run in continuous integration, which must read every drawing it has.
inline bool in_continuous_integration() {
  const char* const ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// Skips the test when the shared real drawings at path are missing, as on a machine that has
// only the repository; in continuous integration a missing folder fails the test instead.
#define SKIP_WITHOUT_SHARED_DRAWINGS(path)                                                        \
  if (!std::filesystem::exists(path)) {                                                           \
    if (in_continuous_integration()) FAIL() << "the shared real drawings are missing: " << (path); \
    GTEST_SKIP() << "no shared real drawings at " << (path) << " (POLYDUMP_SHARED_DRAWINGS)";     \
  }

/// The drawings of a folder (.dxf or .DXF), sorted by path.
inline std::vector<std::filesystem::path> drawings_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> drawings;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".dxf" || entry.path().extension() == ".DXF") drawings.push_back(entry.path());
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}
