# CLI11, the command line's option parser, as the target polydump_cli11: an installed CLI11
# (Debian: libcli11-dev) when there is one, else the copy of its headers in third_party/CLI11,
# so that a machine with only a compiler and CMake builds the program all the same.
#
# CLI11 is headers only, so the build machine's copy serves a cross-build too: it is looked
# for outside the cross toolchain's root. Its imported target would put the whole of the build
# machine's include folder (/usr/include) on the cross compiler's path, ahead of the
# toolchain's own C library headers, so only its CLI folder is taken, copied into the build tree.
find_package(CLI11 2.1 CONFIG QUIET NO_CMAKE_FIND_ROOT_PATH)

add_library(polydump_cli11 INTERFACE)
if(CLI11_FOUND AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "CLI11 ${CLI11_VERSION}: ${CLI11_DIR}")
  target_link_libraries(polydump_cli11 INTERFACE CLI11::CLI11)
elseif(CLI11_FOUND)
  get_target_property(polydump_cli11_include CLI11::CLI11 INTERFACE_INCLUDE_DIRECTORIES)
  file(COPY ${polydump_cli11_include}/CLI DESTINATION ${PROJECT_BINARY_DIR}/cli11/include)
  message(STATUS "CLI11 ${CLI11_VERSION}: the headers of ${polydump_cli11_include}/CLI")
  target_include_directories(polydump_cli11 SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/cli11/include)
else()
  message(STATUS "CLI11 not found: using the copy of its headers in third_party/CLI11 (version 2.1.2)")
  target_include_directories(polydump_cli11 SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/third_party/CLI11/include)
endif()
