# SPDX-License-Identifier: MIT
# cmake -DNM=<nm> -DOBJECTS=<object|object|...> -P cmake/CheckLaneSymbols.cmake: fails when an object
# file of a lane unit (BatchLanes<Set>.cpp,
# TransverseMercatorLanes<Set>.cpp) defines a weak, unique or vague symbol that
# does not lie in the namespace geoconv::lanes_<set>, or when no lane unit is found.
string(REPLACE "|" ";" objects "${OBJECTS}")
set(found 0)
set(failures "")
foreach(object IN LISTS objects)
  get_filename_component(name "${object}" NAME)
  if(NOT name MATCHES "^(BatchLanes|TransverseMercatorLanes)(Sse2|Avx2|Avx512)\\.cpp\\.o(bj)?$")
    continue()
  endif()
  string(TOLOWER "${CMAKE_MATCH_2}" set)
  math(EXPR found "${found} + 1")
  execute_process(COMMAND ${NM} -C --defined-only "${object}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* [WVu] (.*)$")
      set(symbol "${CMAKE_MATCH_1}")
      # Type descriptions of function types (clang's -fsanitize=function emits them for
      # every function whose address is taken) are data, the same bytes in every unit,
      # with no code compiled for a set: they may be shared.
      if(symbol MATCHES "^typeinfo (name )?for [^:]*\\(.*\\)$" AND NOT symbol MATCHES "geoconv::lanes_")
        continue()
      endif()
      if(NOT symbol MATCHES "geoconv::lanes_${set}::" AND NOT symbol MATCHES "^DW\\.ref\\.__gxx_personality_v0$")
        string(APPEND failures "\n  ${name}: ${symbol}")
      endif()
    endif()
  endforeach()
endforeach()
if(found EQUAL 0)
  message(FATAL_ERROR "no object file of a lane unit among the library's objects")
endif()
if(failures)
  message(FATAL_ERROR "lane units define inline symbols outside their set's namespace:${failures}")
endif()
message(STATUS "${found} lane units, no shared inline symbol")
