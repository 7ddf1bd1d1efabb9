# SPDX-License-Identifier: MIT
# geoconv built as a static library inside another project (subdirectory/) and used
# three ways: the consumer program and the geoconv tool linked with it (no libgeoconv.so
# anywhere, the tool's output of the shipped example byte for byte the golden one), and
# the same build installed and found by the consumer of the installed package
# (find_package), whose target carries what a static library's users need.
#   cmake -DSOURCE_DIR=<geoconv tree> -DWORK=<folder, emptied> -DCXX=<compiler>
#         [-DNINJA=<ninja>] [-DJOBS=n] -P static_build.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT JOBS)
  set(JOBS 4)
endif()
set(generator -G Ninja)
if(NINJA)
  list(APPEND generator -DCMAKE_MAKE_PROGRAM=${NINJA})
endif()
file(REMOVE_RECURSE ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${code}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(consumer ${SOURCE_DIR}/tests/consumer)
run(${CMAKE_COMMAND} -S ${consumer}/subdirectory -B ${WORK}/build ${generator} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX} -DGEOCONV_SOURCE_DIR=${SOURCE_DIR} -DBUILD_SHARED_LIBS=OFF
    -DGEOCONV_BUILD_TOOLS=ON)
run(${CMAKE_COMMAND} --build ${WORK}/build --parallel ${JOBS})

file(GLOB_RECURSE shared ${WORK}/build/libgeoconv.so*)
file(GLOB_RECURSE archive ${WORK}/build/libgeoconv.a)
if(shared OR NOT archive)
  message(FATAL_ERROR "expected libgeoconv.a and no shared library, found: ${archive} ${shared}")
endif()

run(${WORK}/build/geoconv_consumer)
message(STATUS "subdirectory, static: ${run_output}")

file(STRINGS ${SOURCE_DIR}/examples/survey.args options)
run(${WORK}/build/geoconv/tools/geoconv convert ${options} ${SOURCE_DIR}/examples/survey.dat ${WORK}/survey.out)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/survey.out ${SOURCE_DIR}/tests/cli/survey.expected
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the static tool's output ${WORK}/survey.out differs from tests/cli/survey.expected")
endif()
message(STATUS "static tool: the shipped example as expected")

run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK}/installed ${generator} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${WORK}/prefix)
run(${CMAKE_COMMAND} --build ${WORK}/installed)
run(${WORK}/installed/geoconv_consumer)
message(STATUS "installed, static: ${run_output}")
message(STATUS "geoconv static build: ok")
