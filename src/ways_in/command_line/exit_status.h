// The exit statuses of both ways in. The dialogue ends with the first two; the command line
// also tells a mistake in its own arguments apart from a drawing that could not be converted.
#pragma once

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
