# SPDX-License-Identifier: MIT
# The layers of the library, checked over its sources:
#   cmake -DSOURCE_DIR=<root> -DSUBSYSTEMS=platform,textutil,... -P cmake/CheckLayering.cmake
# SUBSYSTEMS lists the library's folders from the bottom layer up; each folder includes
# the headers of its own and of the folders before it only (README, Layout). The math
# layer, geodesy/, does no file I/O: none of its lines outside comments names the INI
# functions (anything "Profile"), the file kinds or a file class; the parameter file is
# read by paramfile/ (CParameterFileReader), which hands geodesy plain numbers.
string(REPLACE "," ";" layers "${SUBSYSTEMS}")
set(io_names "Profile" "FileKind" "fopen" "fstream" "CFile" "CStdioFile")
list(JOIN io_names "|" io_alternatives)
set(failures)
list(LENGTH layers count)
foreach(index RANGE 0 ${count})
  if(index EQUAL count)
    break()
  endif()
  list(GET layers ${index} layer)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](geoconv/)?([A-Za-z0-9_]+)/")
        list(FIND layers "${CMAKE_MATCH_2}" used)
        if(used GREATER index)
          list(APPEND failures "${name}: ${line} (${layer} is below ${CMAKE_MATCH_2})")
        endif()
      endif()
      if(layer STREQUAL "geodesy")
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(code MATCHES "(${io_alternatives})")
          list(APPEND failures "${name}: ${line} (geodesy does no file I/O)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "includes across the layers (README, Layout):\n  ${text}")
endif()
message(STATUS "layering: ok")
