// SPDX-License-Identifier: MIT
// CParameterFileSource: which parameter file a front end's session reads, found in
// this order:
//  1. the file the caller names (the tool's --ini, the Python package's path);
//  2. the file that the environment variable GEOCONV_PARAMETER_FILE names, when it is
//     set and not empty;
//  3. Projection.ini beside the running program, when it exists and the front end
//     chooses that rule (the tool does; a front end that runs inside an interpreter,
//     whose program is the interpreter, does not);
//  4. the built-in default content, put in a private file in memory for the session
//     (CPendingFile: nothing is written into any folder, nothing outlives the process)
//     and gone with the object.
// A file named in 1 or 2 must be readable: otherwise the search fails, it does not go on.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/session/PendingFile.h>

#include <memory>
#include <optional>
#include <string>

namespace geoconv::session {

// Throws CSessionError (faultData) naming path when it is no readable regular file
// (with streams, a readable FIFO or socket passes too, without being opened). what
// names the file's role ("parameter file", "input file").
GEOCONV_API void CheckReadableFile(const std::string& path, const std::string& what, bool streams = false);

}  // namespace geoconv::session

class GEOCONV_API CParameterFileSource {
public:
    enum class Kind { Given, Environment, BesideProgram, BuiltIn };

    // The environment variable that names a parameter file.
    static constexpr const char* kEnvironmentVariable = "GEOCONV_PARAMETER_FILE";

    // The search above; besideProgram: whether rule 3 applies. Throws CSessionError
    // (faultData) when a file named cannot be read or the built-in content cannot be
    // put in a temporary file.
    static CParameterFileSource Resolve(const std::optional<std::string>& given, bool besideProgram);
    // The search with besideFile in rule 3 instead of the file beside the program
    // (empty: rule 3 does not apply).
    static CParameterFileSource ResolveBeside(const std::optional<std::string>& given, const std::string& besideFile);
    // path is taken as given; throws CSessionError when it cannot be read.
    static CParameterFileSource FromPath(const std::string& path);
    // The path that rule 3 looks at (empty where the program's path is unknown).
    static std::string BesideProgramPath();

    CParameterFileSource(CParameterFileSource&&) noexcept = default;
    CParameterFileSource& operator=(CParameterFileSource&&) = delete;
    CParameterFileSource(const CParameterFileSource&) = delete;
    CParameterFileSource& operator=(const CParameterFileSource&) = delete;
    ~CParameterFileSource() = default;

    Kind GetKind() const { return m_kind; }
    // The path that the library reads.
    const std::string& Path() const { return m_strPath; }
    // For messages: "parameter file 'x'" or "the built-in default parameter file".
    std::string Describe() const;

private:
    CParameterFileSource(Kind kind, std::string path) : m_kind(kind), m_strPath(std::move(path)) {}
    explicit CParameterFileSource(std::unique_ptr<CPendingFile> builtIn)
        : m_kind(Kind::BuiltIn), m_strPath(builtIn->Path()), m_builtIn(std::move(builtIn))
    {}

    Kind m_kind;
    std::string m_strPath;
    std::unique_ptr<CPendingFile> m_builtIn;  // the temporary file of the built-in content
};
