# SPDX-License-Identifier: MIT
# The installed package: installs geoconv into a prefix inside the build tree, then
# configures, builds and runs a small outside program that finds it with
# find_package(geoconv CONFIG REQUIRED), and builds the same program with nothing but
# the flags of pkg-config (each installed header compiled on its own with them too),
# so a broken package fails the tests.
set(GEOCONV_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package-test)
set(GEOCONV_PACKAGE_PREFIX ${GEOCONV_PACKAGE_DIR}/prefix)

set(_consumer_options
  -DCMAKE_PREFIX_PATH=${GEOCONV_PACKAGE_PREFIX}
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=Release)
if(GEOCONV_SANITIZE_FLAGS)
  list(JOIN GEOCONV_SANITIZE_FLAGS " " _sanitize_flags)
  list(APPEND _consumer_options
    "-DCMAKE_CXX_FLAGS=${_sanitize_flags}"
    "-DCMAKE_EXE_LINKER_FLAGS=${_sanitize_flags}")
endif()

add_test(NAME package.clean
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GEOCONV_PACKAGE_DIR})
add_test(NAME package.install
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${GEOCONV_PACKAGE_PREFIX} --config $<CONFIG>)
add_test(NAME package.consumer
  COMMAND ${CMAKE_CTEST_COMMAND}
    --build-and-test ${CMAKE_CURRENT_SOURCE_DIR}/consumer ${GEOCONV_PACKAGE_DIR}/consumer
    --build-generator ${CMAKE_GENERATOR}
    --build-options ${_consumer_options}
    --test-command ${GEOCONV_PACKAGE_DIR}/consumer/geoconv_consumer)

set_tests_properties(package.clean PROPERTIES FIXTURES_SETUP geoconv_package_clean LABELS package)
set_tests_properties(package.install PROPERTIES FIXTURES_SETUP geoconv_package
  FIXTURES_REQUIRED geoconv_package_clean LABELS package)
set_tests_properties(package.consumer PROPERTIES FIXTURES_REQUIRED geoconv_package LABELS package
  PASS_REGULAR_EXPRESSION "geoconv consumer: ok")

# The version file keeps the soname's promise.
add_test(NAME package.version_file
  COMMAND ${CMAKE_COMMAND}
    -DVERSION_FILE=${GEOCONV_PACKAGE_PREFIX}/${CMAKE_INSTALL_LIBDIR}/cmake/geoconv/geoconvConfigVersion.cmake
    -DMAJOR=${PROJECT_VERSION_MAJOR} -DMINOR=${PROJECT_VERSION_MINOR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/version_check.cmake)
set_tests_properties(package.version_file PROPERTIES FIXTURES_REQUIRED geoconv_package LABELS package
  PASS_REGULAR_EXPRESSION "geoconv version file: ok")

# The same program without CMake: c++ main.cpp $(pkg-config --cflags --libs geoconv).
find_program(GEOCONV_PKG_CONFIG NAMES pkg-config pkgconf)
find_program(GEOCONV_BASH bash)
if(GEOCONV_PKG_CONFIG AND GEOCONV_BASH)
  set(_pc_flags ${CMAKE_CXX17_STANDARD_COMPILE_OPTION})
  list(APPEND _pc_flags ${GEOCONV_SANITIZE_FLAGS})
  list(JOIN _pc_flags " " _pc_flags)
  add_test(NAME package.pkgconfig_consumer
    COMMAND ${CMAKE_COMMAND} -E env CXX=${CMAKE_CXX_COMPILER} "CXXFLAGS=${_pc_flags}"
      ${GEOCONV_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/consumer/pkgconfig_consumer.sh
      ${GEOCONV_PACKAGE_PREFIX} ${GEOCONV_PACKAGE_DIR}/pkgconfig-consumer)
  set_tests_properties(package.pkgconfig_consumer PROPERTIES FIXTURES_REQUIRED geoconv_package
    LABELS package PASS_REGULAR_EXPRESSION "geoconv consumer: ok")
else()
  message(STATUS "pkg-config not found: the package test without CMake is skipped (apt-get install pkgconf)")
endif()

# geoconv inside another project (add_subdirectory, no GoogleTest), built as a static
# library: the tool and the consumer linked with it, then installed and found by the
# consumer of the installed package (tests/consumer/static_build.cmake). A build of its
# own from the sources, in Release, so the sanitizer trees leave it out.
if(NOT GEOCONV_SANITIZE AND CMAKE_GENERATOR STREQUAL "Ninja")
  set(GEOCONV_STATIC_TEST_JOBS 4 CACHE STRING "Parallel jobs of the package.static_subdirectory test's own build")
  add_test(NAME package.static_subdirectory
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK=${GEOCONV_PACKAGE_DIR}/static
      -DCXX=${CMAKE_CXX_COMPILER} -DNINJA=${CMAKE_MAKE_PROGRAM} -DJOBS=${GEOCONV_STATIC_TEST_JOBS}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/static_build.cmake)
  set_tests_properties(package.static_subdirectory PROPERTIES LABELS package
    FIXTURES_REQUIRED geoconv_package_clean PASS_REGULAR_EXPRESSION "geoconv static build: ok")
endif()

# The version of project() is the one the Python package states.
add_test(NAME package.version_sources
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckVersionSources.cmake)
set_tests_properties(package.version_sources PROPERTIES LABELS package PASS_REGULAR_EXPRESSION "version sources: ok")

# The include convention over the whole tree (README, Layout): public headers as
# <geoconv/...>, no internal header included by a public one.
add_test(NAME package.include_style
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeStyle.cmake)
set_tests_properties(package.include_style PROPERTIES LABELS package PASS_REGULAR_EXPRESSION "include style: ok")
