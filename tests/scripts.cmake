# SPDX-License-Identifier: MIT
# The tree's own tools: scripts/format (the layout of .clang-format) and scripts/spdx
# (the licence line at the head of each source), each run on a small git checkout of
# its own in the build tree (tests/scripts/*.sh).
find_program(GEOCONV_GIT git)
find_program(GEOCONV_BASH bash)
if(NOT GEOCONV_GIT OR NOT GEOCONV_BASH)
  message(STATUS "git or bash not found: the tests of scripts/format and scripts/spdx are skipped")
  return()
endif()
set(_scripts_env GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1)

find_program(GEOCONV_CLANG_FORMAT NAMES clang-format-14 clang-format)
set(_clang_format_version "")
if(GEOCONV_CLANG_FORMAT)
  execute_process(COMMAND ${GEOCONV_CLANG_FORMAT} --version OUTPUT_VARIABLE _clang_format_version ERROR_QUIET)
endif()
if(_clang_format_version MATCHES "version 14\\.")
  add_test(NAME scripts.format
    COMMAND ${CMAKE_COMMAND} -E env ${_scripts_env} CLANG_FORMAT=${GEOCONV_CLANG_FORMAT}
      ${GEOCONV_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/format.sh ${PROJECT_SOURCE_DIR}
      ${CMAKE_CURRENT_BINARY_DIR}/scripts/format)
  set_tests_properties(scripts.format PROPERTIES LABELS scripts PASS_REGULAR_EXPRESSION "format test: ok")
else()
  message(STATUS "clang-format 14 not found: the test of scripts/format is skipped (apt-get install clang-format-14)")
endif()

add_test(NAME scripts.spdx
  COMMAND ${CMAKE_COMMAND} -E env ${_scripts_env}
    ${GEOCONV_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/spdx.sh ${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/scripts/spdx)
set_tests_properties(scripts.spdx PROPERTIES LABELS scripts PASS_REGULAR_EXPRESSION "spdx test: ok")
