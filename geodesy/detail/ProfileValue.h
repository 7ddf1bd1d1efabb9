// Internal to the library: the whole value text of one key of the parameter file,
// however long it is, through the private-profile read.
#pragma once

#include <string>

namespace geoconv {

// The value of key in section of file, or def when the file, the section or the key is
// missing; the whole text, not cut to a buffer. Empty for a key with an empty value.
std::string GetProfileValue(const char* section, const char* key, const char* def,
                            const char* file);

}  // namespace geoconv
