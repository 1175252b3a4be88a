# find_package(seawrack_polydump) from an install prefix: the targets seawrack_polydump::rak
# (the point-list reader, <seawrack_polydump/rak.h>) and seawrack_polydump::nrutil (NRUTIL,
# <seawrack_polydump/NRUTIL.h>). Both are static archives of C++ code with a C interface; a
# program linked by the C compiler gets the C++ runtime and the math library from rak's link
# interface.
include("${CMAKE_CURRENT_LIST_DIR}/seawrack_polydump-targets.cmake")
