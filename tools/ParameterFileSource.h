// Which parameter file a run of the tool uses: the file named by --ini; else
// Projection.ini beside the program when it exists; else the built-in default
// content, put in a private file in memory for the run (tools/TempFile.h: nothing is
// written into any folder, nothing outlives the process) and gone with the object.
#pragma once

#include "TempFile.h"

#include <memory>
#include <optional>
#include <string>

namespace geoconv::cli {

class ParameterFileSource {
public:
    enum class Kind { Given, BesideProgram, BuiltIn };

    // Throws CliError (exit 1) when the given file cannot be read or the temporary
    // file cannot be written.
    static ParameterFileSource Resolve(const std::optional<std::string>& given);
    // path is taken as given (ini list PATH); throws CliError when it cannot be read.
    static ParameterFileSource FromPath(const std::string& path);

    ParameterFileSource(ParameterFileSource&&) noexcept = default;
    ParameterFileSource& operator=(ParameterFileSource&&) = delete;
    ParameterFileSource(const ParameterFileSource&) = delete;
    ParameterFileSource& operator=(const ParameterFileSource&) = delete;
    ~ParameterFileSource() = default;

    Kind GetKind() const { return m_kind; }
    // The path that the library reads.
    const std::string& Path() const { return m_strPath; }
    // For messages: "parameter file 'x'" or "the built-in default parameter file".
    std::string Describe() const;
    // For --verbose: which file and why.
    std::string Explain() const;

private:
    ParameterFileSource(Kind kind, std::string path) : m_kind(kind), m_strPath(std::move(path)) {}
    explicit ParameterFileSource(std::unique_ptr<PendingFile> builtIn)
        : m_kind(Kind::BuiltIn), m_strPath(builtIn->Path()), m_builtIn(std::move(builtIn)) {}

    Kind m_kind;
    std::string m_strPath;
    std::unique_ptr<PendingFile> m_builtIn;        // the temporary file of the built-in content
};

// Throws CliError (exit 1) naming path when it is no readable regular file (with
// streams, a readable FIFO or socket passes too, without being opened).
void CheckReadableFile(const std::string& path, const std::string& what, bool streams = false);

}  // namespace geoconv::cli
