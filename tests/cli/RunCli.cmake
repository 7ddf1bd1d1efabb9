# SPDX-License-Identifier: MIT
# Runs the built geoconv tool once in a fresh working folder and checks what it did.
# Lists are passed with "|" between their elements.
#   GEOCONV        the program
#   WORKDIR        the working folder, emptied first
#   ARGS           the command line
#   COPY           files copied into WORKDIR first
#   MKDIR          folders made in WORKDIR first
#   STDIN_FILE     fed to standard input (a path relative to WORKDIR, or absolute)
#   EXPECT_CODE    the exit code
#   STDOUT_REGEX / STDERR_REGEX        must match;  STDERR_EMPTY: nothing on stderr
#   STDOUT_GOLDEN  standard output must equal this file
#   FILE_GOLDEN    "path|golden": the file path in WORKDIR must equal golden
#   ABSENT         paths in WORKDIR that must not exist afterwards
#   UNCHANGED      paths in WORKDIR whose content must be as before the run
# After every run WORKDIR must hold no temporary ".*.geoconv-*" file.
cmake_minimum_required(VERSION 3.20)

function(split_list var)
  string(REPLACE "|" ";" _list "${${var}}")
  set(${var} "${_list}" PARENT_SCOPE)
endfunction()
foreach(v ARGS COPY MKDIR ABSENT UNCHANGED FILE_GOLDEN)
  split_list(${v})
endforeach()

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
foreach(f IN LISTS COPY)
  file(COPY "${f}" DESTINATION "${WORKDIR}")
endforeach()
foreach(d IN LISTS MKDIR)
  file(MAKE_DIRECTORY "${WORKDIR}/${d}")
endforeach()
foreach(f IN LISTS UNCHANGED)
  file(SHA256 "${WORKDIR}/${f}" _before_${f})
endforeach()

set(_input)
if(DEFINED STDIN_FILE)
  if(IS_ABSOLUTE "${STDIN_FILE}")
    set(_input INPUT_FILE "${STDIN_FILE}")
  else()
    set(_input INPUT_FILE "${WORKDIR}/${STDIN_FILE}")
  endif()
endif()
execute_process(COMMAND "${GEOCONV}" ${ARGS}
  WORKING_DIRECTORY "${WORKDIR}"
  ${_input}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)

set(_failures)
if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  list(APPEND _failures "exit code ${code}, expected ${EXPECT_CODE}")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
  list(APPEND _failures "standard output does not match '${STDOUT_REGEX}'")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
  list(APPEND _failures "standard error does not match '${STDERR_REGEX}'")
endif()
if(STDERR_EMPTY AND NOT err STREQUAL "")
  list(APPEND _failures "standard error is not empty")
endif()
if(DEFINED STDOUT_GOLDEN)
  file(READ "${STDOUT_GOLDEN}" _golden)
  if(NOT out STREQUAL _golden)
    file(WRITE "${WORKDIR}/stdout.actual" "${out}")
    list(APPEND _failures "standard output differs from ${STDOUT_GOLDEN} (see ${WORKDIR}/stdout.actual)")
  endif()
endif()
if(FILE_GOLDEN)
  list(GET FILE_GOLDEN 0 _path)
  list(GET FILE_GOLDEN 1 _golden_file)
  if(NOT EXISTS "${WORKDIR}/${_path}")
    list(APPEND _failures "${_path} was not written")
  else()
    file(READ "${WORKDIR}/${_path}" _actual)
    file(READ "${_golden_file}" _golden)
    if(NOT _actual STREQUAL _golden)
      list(APPEND _failures "${_path} differs from ${_golden_file}")
    endif()
  endif()
endif()
foreach(f IN LISTS ABSENT)
  if(EXISTS "${WORKDIR}/${f}")
    list(APPEND _failures "${f} exists after the run")
  endif()
endforeach()
foreach(f IN LISTS UNCHANGED)
  file(SHA256 "${WORKDIR}/${f}" _after)
  if(NOT _after STREQUAL _before_${f})
    list(APPEND _failures "${f} was changed")
  endif()
endforeach()
file(GLOB_RECURSE _leftovers "${WORKDIR}/.*.geoconv-*")
if(_leftovers)
  list(APPEND _failures "temporary files left behind: ${_leftovers}")
endif()

if(_failures)
  string(REPLACE ";" "\n  " _text "${_failures}")
  message(FATAL_ERROR "geoconv ${ARGS}\n  ${_text}\n--- stdout ---\n${out}--- stderr ---\n${err}")
endif()
