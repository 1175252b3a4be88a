# The libraries installed for other programs, component "dev": the point-list reader
# (seawrack_polydump::rak) and NRUTIL (seawrack_polydump::nrutil) as static archives, their
# headers under include/seawrack_polydump/, the CMake package that find_package(seawrack_polydump
# 1.0) finds, and seawrack_polydump.pc for pkg-config. Every file locates the prefix from where
# it lies, so the Debian package, the Windows zip and any --prefix all work.
include(CMakePackageConfigHelpers)

set(POLYDUMP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/seawrack_polydump)
install(TARGETS rak nrutil_library EXPORT seawrack_polydump_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES include/seawrack_polydump/rak.h include/seawrack_polydump/rak.hpp LIB/NRUTIL.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/seawrack_polydump COMPONENT dev)
install(EXPORT seawrack_polydump_targets NAMESPACE seawrack_polydump:: FILE seawrack_polydump-targets.cmake
        DESTINATION ${POLYDUMP_CMAKE_DIR} COMPONENT dev)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/seawrack_polydump-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES cmake/seawrack_polydump-config.cmake ${PROJECT_BINARY_DIR}/seawrack_polydump-config-version.cmake
        DESTINATION ${POLYDUMP_CMAKE_DIR} COMPONENT dev)

file(RELATIVE_PATH POLYDUMP_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" POLYDUMP_PC_PREFIX "${POLYDUMP_PC_PREFIX}")
configure_file(cmake/seawrack_polydump.pc.in ${PROJECT_BINARY_DIR}/seawrack_polydump.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/seawrack_polydump.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The C example that uses them, to start a program of one's own from, in the documentation
# folder of the -dev package, which Debian names after it, with its copyright and changelog.
set(polydump_dev_doc_dir ${polydump_doc_dir})
if(NOT WIN32 AND polydump_doc_dir STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/seawrack-polydump")
  set(polydump_dev_doc_dir ${polydump_doc_dir}-dev)
endif()
install(FILES examples/library/CMakeLists.txt examples/library/list_summary.c
        DESTINATION ${polydump_dev_doc_dir}/examples/library COMPONENT dev)
if(NOT WIN32)
  install(FILES ${packaged}/changelog.gz cmake/debian/copyright DESTINATION ${polydump_dev_doc_dir} COMPONENT dev)
endif()
