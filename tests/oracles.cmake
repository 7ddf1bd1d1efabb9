# SPDX-License-Identifier: MIT
# Cross-checks against public peers that compute the same thing: GeographicLib
# (exact transverse Mercator, Lambert conformal conic) and PROJ (helmert,
# molodensky, lcc, tmerc). Every tests/oracle_*.cpp is one GoogleTest program
# built with whichever peers are found (GEOCONV_HAVE_GEOGRAPHICLIB / GEOCONV_HAVE_PROJ);
# a case whose peer is missing is skipped with a message, and fails where the
# environment variable CI is true (tests/OraclePeer.h): continuous integration must run
# the cross-checks, not pass them unseen.
find_path(GeographicLib_INCLUDE_DIRS GeographicLib/TransverseMercatorExact.hpp)
find_library(GeographicLib_LIBRARIES NAMES GeographicLib Geographic)
if(GeographicLib_INCLUDE_DIRS AND GeographicLib_LIBRARIES)
  set(GeographicLib_FOUND TRUE)
endif()
find_package(PROJ CONFIG QUIET)
if(NOT PROJ_FOUND)
  find_package(proj CONFIG QUIET)
endif()

if(NOT GeographicLib_FOUND)
  message(STATUS "GeographicLib not found: its cross-checks will be skipped, or fail where CI=true (apt-get install libgeographiclib-dev)")
endif()
if(NOT TARGET PROJ::proj)
  message(STATUS "PROJ not found: its cross-checks will be skipped, or fail where CI=true (apt-get install libproj-dev)")
endif()

file(GLOB GEOCONV_ORACLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/oracle_*.cpp)
foreach(src IN LISTS GEOCONV_ORACLE_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE geoconv::geoconv GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GEOCONV_TEST_DATA="${GEOCONV_TEST_DATA}")
  geoconv_warnings(${name})
  if(GeographicLib_FOUND)
    target_link_libraries(${name} PRIVATE ${GeographicLib_LIBRARIES})
    target_include_directories(${name} PRIVATE ${GeographicLib_INCLUDE_DIRS})
    target_compile_definitions(${name} PRIVATE GEOCONV_HAVE_GEOGRAPHICLIB=1)
  endif()
  if(TARGET PROJ::proj)
    target_link_libraries(${name} PRIVATE PROJ::proj)
    target_compile_definitions(${name} PRIVATE GEOCONV_HAVE_PROJ=1)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS oracle)
endforeach()

# The same programs built without any peer, run as on a developer's machine (CI unset:
# every case skipped, the run passes) and as in continuous integration (CI=true: the
# missing peer fails the run).
foreach(src IN LISTS GEOCONV_ORACLE_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name}_without_peers ${src})
  target_link_libraries(${name}_without_peers PRIVATE geoconv::geoconv GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name}_without_peers PRIVATE GEOCONV_TEST_DATA="${GEOCONV_TEST_DATA}")
  geoconv_warnings(${name}_without_peers)
  add_test(NAME oracle.${name}.without_peers_skips
    COMMAND ${CMAKE_COMMAND} -E env --unset=CI $<TARGET_FILE:${name}_without_peers>)
  set_tests_properties(oracle.${name}.without_peers_skips PROPERTIES LABELS oracle
    PASS_REGULAR_EXPRESSION "\\[  SKIPPED \\] [1-9]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  add_test(NAME oracle.${name}.without_peers_fails_in_ci
    COMMAND ${CMAKE_COMMAND} -E env CI=true $<TARGET_FILE:${name}_without_peers>)
  set_tests_properties(oracle.${name}.without_peers_fails_in_ci PROPERTIES LABELS oracle
    PASS_REGULAR_EXPRESSION "CI is set: a cross-check must find its peer")
endforeach()
