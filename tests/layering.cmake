# SPDX-License-Identifier: MIT
# The layers of the library (README, Layout): each folder of it includes only its own
# headers and those of the folders below it, and geodesy/ does no file I/O.
string(REPLACE ";" "," _geoconv_layers "${GEOCONV_SUBSYSTEMS}")
add_test(NAME package.layering
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSUBSYSTEMS=${_geoconv_layers}
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
set_tests_properties(package.layering PROPERTIES LABELS package PASS_REGULAR_EXPRESSION "layering: ok")

# The front ends (README, Layout): python/ includes no header of tools/ and links no
# target of the tool, tools/ nothing of python/, and no library message names a command
# of the tool.
add_test(NAME package.front_ends
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSUBSYSTEMS=${_geoconv_layers}
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckFrontEnds.cmake)
set_tests_properties(package.front_ends PROPERTIES LABELS package PASS_REGULAR_EXPRESSION "front ends: ok")
