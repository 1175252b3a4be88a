// The vertices of a point list loaded into NRUTIL arrays, behind rak_load_arrays, with the
// largest count settable so that the tests reach the limit without a list of 2^31 vertices.
#pragma once

#include <seawrack_polydump/rak.h>

#include <cstddef>

namespace polydump {

/// rak_load_arrays with at most max_count vertices and at most max_count lists.
int load_arrays(const char* path, rak_arrays* arrays, char* message, std::size_t message_size, int max_count);

}  // namespace polydump
