# The Debian packages, one a component as Debian splits them: seawrack-polydump with the
# program, and seawrack-polydump-dev with the libraries, their headers and the CMake and
# pkg-config files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME seawrack-polydump)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME seawrack-polydump-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# CPack puts the one summary line above each package's description.
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
string(CONCAT CPACK_COMPONENT_DEV_DESCRIPTION
    "Development files for the C and C++ programs that read its point lists: a\n"
    "streaming reader of .rak files with a C interface, and NRUTIL, zero-filled\n"
    "matrices and vectors of run-time size, as static libraries and headers, with a\n"
    "CMake package (find_package(seawrack_polydump)) and a pkg-config file.")
