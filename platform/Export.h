// SPDX-License-Identifier: MIT
// Symbol export for the shared library: everything is hidden by default and the
// classes and free functions of the public interface carry GEOCONV_API. A static
// library (GEOCONV_STATIC, which its CMake target and pkg-config file define for the
// library and its users alike) exports nothing: GEOCONV_API is empty.
#pragma once

#if defined(GEOCONV_STATIC)
#define GEOCONV_API
#elif defined(_WIN32)
#if defined(GEOCONV_BUILDING)
#define GEOCONV_API __declspec(dllexport)
#else
#define GEOCONV_API __declspec(dllimport)
#endif
#else
#define GEOCONV_API __attribute__((visibility("default")))
#endif
