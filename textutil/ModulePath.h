// SPDX-License-Identifier: MIT
// Paths: one part of a path chosen by a keyword, and the usual parameter file.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

// keyword (any letter case, matched at its start): "DIR" the directory, "DRIVER" the
// drive, "NAME" the name, "FULLNAME" name and extension, "PATH" drive and directory;
// anything else the extension in upper case. Both "\" and "/" separate components.
GEOCONV_API CString GetSplitPath(CString path, CString keyword);

// The folder of the running program's executable followed by "Projection.ini".
GEOCONV_API CString GetProjectionFormatFile();
