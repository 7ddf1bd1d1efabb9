// SPDX-License-Identifier: MIT
// GetModuleFileNameA: the full path of the running program's executable.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/Types.h>

using HMODULE = void*;

// With a null module: copies the executable's path, cut to size - 1 characters, and a
// terminator into buffer; returns the count of characters copied (0 on failure, buffer
// then empty when size > 0). Any other module handle is not supported and gives 0.
GEOCONV_API DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
