# SPDX-License-Identifier: MIT
# Debian packages of the three install components, made by CPack from a configured
# build tree (scripts/package does all of it in build/package):
#   libgeoconv<soversion>  the shared library (runtime)
#   libgeoconv-dev         headers, the library link, CMake package, geoconv.pc (development)
#   geoconv                the command-line tool (tool)
# The development package and the tool depend on the library package of the same
# version; the library's own dependencies (libc6, libstdc++6) come from dpkg-shlibdeps.
set(GEOCONV_PACKAGE_MAINTAINER "geoconv developers <geoconv@example.org>" CACHE STRING
  "The Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME geoconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package states its own summary, the first line of its description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_CONTACT "${GEOCONV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development tool)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_TOOL_DEPENDS runtime)
set(_about "geoconv converts geodetic latitude and longitude to Gauss-Krueger, UTM and
Lambert conformal conic plane coordinates and back, shifts coordinates between
geodetic datums and converts whole text data files of coordinate tuples.")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "coordinate conversion library (shared library)
${_about}
This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "coordinate conversion library (development files)
${_about}
This package holds the headers, the CMake package and the pkg-config file.")
set(CPACK_DEBIAN_TOOL_DESCRIPTION "coordinate conversion tool
${_about}
This package holds the geoconv command-line tool.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libgeoconv${GEOCONV_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libgeoconv-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME geoconv)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION science)
# The tool finds the library through dpkg-shlibdeps in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})

include(CPack)
