# SPDX-License-Identifier: MIT
# The Python package geoconv (python/): built where an interpreter with numpy and
# pybind11 is found, the same one scripts/find-python names for the tests and the
# installation; left out, with a message, where none is. The sanitizer build leaves it
# out: an instrumented extension cannot be loaded into an interpreter that is not. On by
# default only when geoconv is the top project.
option(GEOCONV_BUILD_PYTHON "Build the Python package where an interpreter with numpy and pybind11 is found"
  ${GEOCONV_IS_TOP_LEVEL})

set(GEOCONV_PYTHON_FOUND FALSE)
if(GEOCONV_BUILD_PYTHON AND NOT GEOCONV_SANITIZE AND GEOCONV_BUILD_TOOLS)
  execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/find-python
                  OUTPUT_VARIABLE _python OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_VARIABLE _python_message ERROR_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _python_result)
  if(_python_result EQUAL 0)
    execute_process(COMMAND ${_python} -c "import pybind11; print(pybind11.get_cmake_dir())"
                    OUTPUT_VARIABLE _pybind11_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(PYTHON_EXECUTABLE ${_python} CACHE FILEPATH "Interpreter of the geoconv package" FORCE)
    set(Python_EXECUTABLE ${_python})
    find_package(pybind11 CONFIG HINTS ${_pybind11_dir})
  endif()
  if(_python_result EQUAL 0 AND pybind11_FOUND)
    set(GEOCONV_PYTHON_FOUND TRUE)
    set(GEOCONV_PYTHON ${_python})
    message(STATUS "geoconv Python package: ${_python_message}")
  else()
    message(STATUS "geoconv Python package left out: ${_python_message}")
  endif()
elseif(GEOCONV_BUILD_PYTHON)
  message(STATUS "geoconv Python package left out: it needs the tool (GEOCONV_BUILD_TOOLS) and no sanitizers")
endif()

if(GEOCONV_PYTHON_FOUND)
  add_subdirectory(python)
endif()
