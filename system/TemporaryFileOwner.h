// SPDX-License-Identifier: MIT
// CTemporaryFileOwner: the process that writes a temporary file, named in the file's
// name, so that a later run can tell a leftover (its writer was killed, SIGKILL or a
// power cut: nothing removed it) from the file of a run that still goes on, and remove
// only the first kind.
//
// A named temporary file of the library and its tool is ".NAME.geoconv-OWNER-RANDOM":
// NAME the file it stands for (an output's name, or a stem such as "geoconv-input"),
// RANDOM eight letters or digits, and OWNER the tag of this process, "SCOPE-PID-START":
// SCOPE ten letters or digits that stand for the machine's boot and the process's PID
// and time namespaces (a hash of the boot id and the two namespaces), PID its process
// id in decimal and START its start time in clock ticks since the boot, also decimal.
//
// A writer is provably gone only when its tag has this process's SCOPE (the same
// machine, the same boot, the same process ids and clock), and its PID either names no
// process, or names a process that started at another time (the id was reused), or a
// process that has ended and waits to be reaped. Anything else (another machine on a
// shared folder, another container, a tag that does not read as one, a process this
// one may not look at, a system without /proc) leaves the file: in doubt, it stays.
// The names of an older version (".NAME.geoconv-" and twelve random characters) carry no
// owner and are never removed.
// Linux only; elsewhere every tag reads as a live writer.
#pragma once

#include <geoconv/platform/Export.h>

#include <string>

class GEOCONV_API CTemporaryFileOwner {
public:
    // "geoconv-" and what follows it in a temporary file's name, the random part too.
    static constexpr const char* kMarker = ".geoconv-";

    // The tag of this process ("SCOPE-PID-START"), asked of the system on each call
    // (a child made by fork gets its own).
    static std::string Tag();
    // A new temporary file name for NAME: "." NAME kMarker Tag() "-" random, with NAME
    // shortened so that the whole stays within 255 bytes.
    static std::string NewName(const std::string& name, unsigned long long seed);

    // Whether name (a file name, no folder) is a temporary file name whose writer is
    // provably gone (see above); false for every other name.
    static bool IsLeftover(const char* name);
    // Removes from folder (a path, "" for the working folder) the regular files whose
    // names are leftovers; returns how many. A folder that cannot be read is left as it
    // is (0). Files of live writers, and of writers that cannot be proved gone, stay.
    static int RemoveLeftovers(const char* folder);
};
