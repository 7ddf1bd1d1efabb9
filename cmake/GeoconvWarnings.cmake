# SPDX-License-Identifier: MIT
# Warnings on, the same set for g++ and clang, for the library, the tool, the tests,
# the benchmarks and the fuzz targets. GEOCONV_WERROR (on in the presets that
# scripts/test and CI use) makes every warning an error, so warning-free stays so.
option(GEOCONV_WERROR "Treat the project's warnings as errors" OFF)

function(geoconv_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
      -Wno-sign-conversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
    if(GEOCONV_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
