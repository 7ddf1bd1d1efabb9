# SPDX-License-Identifier: MIT
# Installs the library, its public headers (under include/geoconv/, in their subsystem
# folders; the detail/ headers and the system services' but the worker pool stay behind,
# CMakeLists.txt), a CMake package and a pkg-config file, so
# that a program does
#   find_package(geoconv CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE geoconv::geoconv)
# or builds with  c++ app.cpp $(pkg-config --cflags --libs geoconv)
# and includes <geoconv/geoconv.h>. The package's one include directory is
# <prefix>/include: the installed headers include each other as <geoconv/...>.
#
# Three install components, one Debian package each (cmake/GeoconvPackage.cmake):
# runtime (the shared library), development (headers, the unversioned library link,
# the CMake package, geoconv.pc) and tool (the geoconv program, tools/CMakeLists.txt).
include(CMakePackageConfigHelpers)

foreach(hdr IN LISTS GEOCONV_HEADERS)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${hdr})
  get_filename_component(reldir ${rel} DIRECTORY)
  install(FILES ${hdr} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv/${reldir} COMPONENT development)
endforeach()
install(FILES ${GEOCONV_UMBRELLA_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv COMPONENT development)

install(TARGETS geoconv EXPORT geoconvTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(EXPORT geoconvTargets NAMESPACE geoconv:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv
  COMPONENT development)

configure_package_config_file(cmake/geoconvConfig.cmake.in
  ${PROJECT_BINARY_DIR}/geoconvConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)
# The same promise as the soname: at 0.x a release is compatible only with its own
# minor version, afterwards with its major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_compatibility SameMinorVersion)
else()
  set(_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/geoconvConfig.cmake ${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv COMPONENT development)

# The licence goes with the library, whichever package carries it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)

# geoconv.pc finds the prefix from its own place (${pcfiledir}), so the same file
# serves an install under any prefix and a package unpacked anywhere.
foreach(kind INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(GEOCONV_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(GEOCONV_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(GEOCONV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH _up /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" _up "${_up}")
  set(GEOCONV_PC_PREFIX "\${pcfiledir}/${_up}")
endif()
# A static library's users define GEOCONV_STATIC too (platform/Export.h).
if(GEOCONV_LIBRARY_TYPE STREQUAL "STATIC")
  set(GEOCONV_PC_CFLAGS " -DGEOCONV_STATIC")
else()
  set(GEOCONV_PC_CFLAGS "")
endif()
configure_file(cmake/geoconv.pc.in ${PROJECT_BINARY_DIR}/geoconv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/geoconv.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

# The Debian packages are geoconv's own only as the top project: CPack's configuration
# belongs to the project that includes it.
if(GEOCONV_IS_TOP_LEVEL)
  include(cmake/GeoconvPackage.cmake)
endif()
