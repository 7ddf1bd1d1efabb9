// SPDX-License-Identifier: MIT
// AfxMessageBox: the library's one user message. By default the text and a line
// end go to standard error; a host installs its own handler to show it otherwise
// (tests install one to see the message).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/Types.h>

#ifndef MB_OK
#define MB_OK 0x00000000u
#endif
#ifndef IDOK
#define IDOK 1
#endif

using AfxMessageHandler = void (*)(const char* text);

// Shows text; returns IDOK.
GEOCONV_API int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);

// Installs handler (null restores the default) and returns the one it replaces.
// The handler is process-wide: install it once, before messages can arise.
GEOCONV_API AfxMessageHandler AfxSetMessageHandler(AfxMessageHandler handler);
