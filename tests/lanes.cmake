# SPDX-License-Identifier: MIT
# The units of the batch lanes, each compiled for its own instruction set, define no
# inline symbol outside the namespace of their set (geodesy/detail/Lanes.h): such a
# symbol would be one linker symbol with the copy of another unit, and the linker would
# keep either copy, AVX-512 code included, for every caller.
if(CMAKE_NM AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  add_test(NAME LaneUnits.DefineNoSharedInlineSymbol
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:geoconv>,|>"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLaneSymbols.cmake)
  set_tests_properties(LaneUnits.DefineNoSharedInlineSymbol PROPERTIES LABELS unit)
endif()
