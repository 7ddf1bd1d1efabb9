// SPDX-License-Identifier: MIT
// Path parts by keyword, and the parameter file beside the running executable.
#include <geoconv/textutil/ModulePath.h>

#include <geoconv/platform/ModuleFile.h>
#include <geoconv/platform/Runtime.h>

#include <string>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The longest executable path looked for; GetModuleFileNameA cuts a longer one.
constexpr DWORD kMaxModulePath = 1u << 16;

}  // namespace

CString GetSplitPath(CString path, CString keyword)
{
    const geoconv::PathParts p = geoconv::SplitPath(path.str());
    keyword.MakeUpper();
    const std::string_view key = keyword.str();

    std::string result;
    if (StartsWith(key, "DIR")) {
        result = p.dir;
    } else if (StartsWith(key, "DRIVER")) {
        result = p.drive;
    } else if (StartsWith(key, "NAME")) {
        result = p.name;
    } else if (StartsWith(key, "FULLNAME")) {
        result.append(p.name).append(p.ext);
    } else if (StartsWith(key, "PATH")) {
        result.append(p.drive).append(p.dir);
    } else {
        CString ext(p.ext);
        ext.MakeUpper();
        return ext;
    }
    return CString(std::move(result));
}

CString GetProjectionFormatFile()
{
    // A path cut at the buffer's end would name a wrong folder: grow until it fits.
    std::string module(256, '\0');
    DWORD n = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(module.size());
        n = GetModuleFileNameA(nullptr, module.data(), size);
        if (n + 1 < size || size >= kMaxModulePath) break;
        module.assign(module.size() * 2, '\0');
    }
    module.resize(n);
    return GetSplitPath(CString(std::move(module)), "path") + "Projection.ini";
}
