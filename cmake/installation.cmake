# What `cmake --install` puts where (GNU layout below the prefix), and the package CPack makes
# of it: a Debian package on Linux, a zip archive for Windows.
install(TARGETS seawrack_polydump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian names a package's documentation folder after the package, whose name takes no
# underscore; a folder chosen with CMAKE_INSTALL_DOCDIR stays as chosen.
set(polydump_doc_dir ${CMAKE_INSTALL_DOCDIR})
if(NOT WIN32 AND CMAKE_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
  set(polydump_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/seawrack-polydump)
endif()
install(FILES README.md DESTINATION ${polydump_doc_dir})
# The reference by subject that the README links to, beside it as in the source tree.
install(DIRECTORY doc/ DESTINATION ${polydump_doc_dir}/doc FILES_MATCHING PATTERN "*.md")
install(FILES examples/map1.dxf examples/map1.answers examples/map1.svg examples/harbour.dxf examples/harbour.svg
              examples/shore.dxf examples/shore.svg
              DESTINATION ${polydump_doc_dir}/examples)

if(NOT WIN32)
  # The manual page and the changelog compressed, as Debian keeps them; -n leaves out the name
  # and time, so that the same sources give the same package.
  find_program(POLYDUMP_GZIP gzip REQUIRED)
  # The changelog's date: the build's, or SOURCE_DATE_EPOCH's for a build that is to be repeated.
  string(TIMESTAMP POLYDUMP_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(packaged ${PROJECT_BINARY_DIR}/debian)
  configure_file(cmake/debian/changelog.in ${packaged}/source/changelog @ONLY)
  add_custom_command(OUTPUT ${packaged}/seawrack_polydump.1.gz ${packaged}/changelog.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/seawrack_polydump.1
                             ${packaged}/source/changelog .
                     COMMAND ${POLYDUMP_GZIP} -9nf seawrack_polydump.1 changelog
                     DEPENDS man/seawrack_polydump.1 ${packaged}/source/changelog
                     WORKING_DIRECTORY ${packaged} VERBATIM)
  add_custom_target(compressed_documents ALL DEPENDS ${packaged}/seawrack_polydump.1.gz ${packaged}/changelog.gz)
  install(FILES ${packaged}/seawrack_polydump.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${packaged}/changelog.gz cmake/debian/copyright DESTINATION ${polydump_doc_dir})
endif()

# The libraries for the programs that read point lists: the point-list reader and NRUTIL, their
# headers, a CMake package and a pkg-config file. They form the Debian -dev package.
include(cmake/library_installation.cmake)

set(CPACK_PACKAGE_VENDOR "Seawrack dev")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert the sea polylines of ASCII DXF drawings into .rak point lists")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "seawrack_polydump writes the extents of an ASCII DXF drawing and the vertices\n"
    "of every polyline on one layer, the layer that marks the sea in the source\n"
    "maps, as a point-list file (.rak) for other programs.\n"
    "\n"
    "From the command line it converts many drawings at a time, from any AutoCAD\n"
    "version, with blocks placed and arcs drawn, lists their layers, and draws what\n"
    "it writes as an SVG picture. Started without arguments, it asks on the\n"
    "console for a folder, a drawing, an output name and a layer.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  # Debian package names take no underscore.
  set(CPACK_DEBIAN_PACKAGE_NAME seawrack-polydump)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Seawrack dev <dev@seawrack.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  include(cmake/library_package.cmake)
endif()
include(CPack)
