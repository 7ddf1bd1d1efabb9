# SPDX-License-Identifier: MIT
# The version is written once, in project() of the top CMakeLists.txt; everything the
# build makes reads it there. The one copy outside the build, the Python package's
# __version__ literal, must say the same, so a release cannot change one alone:
#   cmake -DSOURCE_DIR=<root> -DVERSION=<project version> -P cmake/CheckVersionSources.cmake
# A package that takes its version from the extension instead has no literal to check.
set(init ${SOURCE_DIR}/python/geoconv/__init__.py)
if(EXISTS ${init})
  file(STRINGS ${init} lines REGEX "^__version__[ \t]*=[ \t]*[\"'][^\"']*[\"']")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^__version__[ \t]*=[ \t]*[\"']([^\"']*)[\"'].*" "\\1" literal "${line}")
    if(NOT literal STREQUAL VERSION)
      message(FATAL_ERROR "python/geoconv/__init__.py says __version__ = \"${literal}\", project() says ${VERSION}")
    endif()
  endforeach()
endif()
message(STATUS "version sources: ok")
