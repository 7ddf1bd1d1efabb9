// Symbol export for the shared library: everything is hidden by default and the
// classes and free functions of the public interface carry GEOCONV_API.
#pragma once

#if defined(_WIN32)
#  if defined(GEOCONV_BUILDING)
#    define GEOCONV_API __declspec(dllexport)
#  else
#    define GEOCONV_API __declspec(dllimport)
#  endif
#else
#  define GEOCONV_API __attribute__((visibility("default")))
#endif
