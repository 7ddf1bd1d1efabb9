// SPDX-License-Identifier: MIT
// The few fixed-size integer names of the host framework that the interface uses.
#pragma once

#include <cstdint>

#if !defined(_WIN32)
using BYTE = std::uint8_t;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#endif
