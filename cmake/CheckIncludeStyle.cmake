# SPDX-License-Identifier: MIT
# The include convention of the tree, checked over its sources:
#   cmake -DSOURCE_DIR=<root> -P cmake/CheckIncludeStyle.cmake
# A public header is included as <geoconv/subsystem/Name.h>, never as
# "subsystem/Name.h" (which only resolves inside the source tree), and no public
# header includes an internal "subsystem/detail/Name.h" (it is not installed).
set(subsystems platform system ini textutil geodesy paramfile projection)
list(JOIN subsystems "|" alternatives)
set(folders ${subsystems} include tools tests bench fuzz examples python)
set(failures)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    if(name MATCHES "^python/build/")
      continue()
    endif()
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "\"(${alternatives})/[A-Za-z0-9_]+\\.h\"")
        list(APPEND failures "${name}: ${line} (write <geoconv/${CMAKE_MATCH_1}/...>)")
      endif()
      if(line MATCHES "detail/" AND name MATCHES "^(${alternatives})/[A-Za-z0-9_]+\\.h$")
        list(APPEND failures "${name}: ${line} (a public header includes an internal one)")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "includes against the convention (README, Layout):\n  ${text}")
endif()
message(STATUS "include style: ok")
