# Builds the Debian packages, has lintian look at the program's where it is installed (no error
# and no warning), unpacks it into a temporary root as `dpkg -x` would install it, and converts
# the sample drawing that it carries with the program that it carries: the records must be
# those of the program in the build tree. The -dev package must carry the libraries, their
# headers and the CMake and pkg-config files. Run by the package_installs test with CPACK,
# CPACK_CONFIG, BUILT_PROGRAM and WORKDIR set.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("dpkg-deb is missing: no Debian package to test")
  return()
endif()

file(REMOVE_RECURSE "${WORKDIR}")
execute_process(COMMAND "${CPACK}" --config "${CPACK_CONFIG}" -B "${WORKDIR}/package" RESULT_VARIABLE status
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB package "${WORKDIR}/package/seawrack-polydump_*.deb")
file(GLOB dev_package "${WORKDIR}/package/seawrack-polydump-dev_*.deb")
if(NOT status EQUAL 0 OR NOT package OR NOT dev_package)
  message(FATAL_ERROR "cpack made not both Debian packages:\n${log}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${package}" Package Section OUTPUT_VARIABLE fields)
if(NOT fields STREQUAL "Package: seawrack-polydump\nSection: science\n")
  message(FATAL_ERROR "unexpected control fields:\n${fields}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 "${package}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
  string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${tags}")
  if(faults)
    message(FATAL_ERROR "lintian finds faults in the package:\n${tags}")
  endif()
else()
  message("lintian is missing (Debian: lintian): the package's form is not checked")
endif()

set(root "${WORKDIR}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
set(examples "${root}/usr/share/doc/seawrack-polydump/examples")
foreach(installed usr/bin/seawrack_polydump usr/share/man/man1/seawrack_polydump.1.gz
                  usr/share/doc/seawrack-polydump/README.md usr/share/doc/seawrack-polydump/doc/command-line.md
                  usr/share/doc/seawrack-polydump/copyright
                  usr/share/doc/seawrack-polydump/changelog.gz)
  if(NOT EXISTS "${root}/${installed}")
    message(FATAL_ERROR "the package lacks /${installed}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --field "${dev_package}" Package Section OUTPUT_VARIABLE fields)
if(NOT fields STREQUAL "Package: seawrack-polydump-dev\nSection: libdevel\n")
  message(FATAL_ERROR "unexpected control fields of the -dev package:\n${fields}")
endif()
set(dev_root "${WORKDIR}/dev_root")
execute_process(COMMAND "${DPKG_DEB}" -x "${dev_package}" "${dev_root}" COMMAND_ERROR_IS_FATAL ANY)
foreach(installed usr/include/seawrack_polydump/rak.h usr/include/seawrack_polydump/rak.hpp
                  usr/include/seawrack_polydump/NRUTIL.h usr/lib/libseawrack_polydump_rak.a
                  usr/lib/libseawrack_polydump_nrutil.a usr/lib/cmake/seawrack_polydump/seawrack_polydump-config.cmake
                  usr/lib/cmake/seawrack_polydump/seawrack_polydump-config-version.cmake
                  usr/lib/pkgconfig/seawrack_polydump.pc)
  if(NOT EXISTS "${dev_root}/${installed}")
    message(FATAL_ERROR "the -dev package lacks /${installed}")
  endif()
endforeach()

# Converts the packaged sample in a directory of its own; sets records to the .rak file's bytes.
function(convert_sample program directory)
  file(MAKE_DIRECTORY "${directory}/images/coast")
  file(COPY "${examples}/map1.dxf" DESTINATION "${directory}/images/coast")
  execute_process(COMMAND "${program}" WORKING_DIRECTORY "${directory}" INPUT_FILE "${examples}/map1.answers"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ended with status ${status}")
  endif()
  file(READ "${directory}/images/coast/map1pts.rak" bytes HEX)
  set(records "${bytes}" PARENT_SCOPE)
endfunction()

convert_sample("${root}/usr/bin/seawrack_polydump" "${WORKDIR}/installed")
set(installed_records "${records}")
convert_sample("${BUILT_PROGRAM}" "${WORKDIR}/built")
if(installed_records STREQUAL "" OR NOT installed_records STREQUAL records)
  message(FATAL_ERROR "the installed program's records differ from the built program's")
endif()
message("the packaged program converted the sample drawing")
