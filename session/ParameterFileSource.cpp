// SPDX-License-Identifier: MIT
#include <geoconv/session/ParameterFileSource.h>

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/textutil/ModulePath.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace geoconv::session {

namespace {

// "a character device", ... for a file type that is neither a regular file nor a folder.
std::string KindText(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "of another kind";
    }
}

CSessionError DataError(const std::string& text) { return CSessionError(CDiagnostic::faultData, text); }

}  // namespace

void CheckReadableFile(const std::string& path, const std::string& what, bool streams)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Symbolic links are followed, so a link is judged by the file it leads to. When status fails,
    // ec is set, the kind test below is skipped and the trial open reports the reason.
    const fs::file_type type = fs::status(path, ec).type();
    // Tested before the trial open because on Linux fopen opens a folder for reading without
    // complaint; only the first read would fail.
    if (type == fs::file_type::directory)
        throw DataError("cannot open " + what + " " + Quoted(path) + ": it is a directory");
    const bool stream = type == fs::file_type::fifo || type == fs::file_type::socket;
    if (!ec && type != fs::file_type::regular && type != fs::file_type::not_found && !(streams && stream))
        throw DataError("cannot open " + what + " " + Quoted(path) + ": not a regular file (it is " + KindText(type)
                        + (streams ? "; a data file is a regular file, a FIFO or '-')" : ")"));
    // A FIFO is not opened to try it: its writer would see the reader come and go.
    if (stream) {
        if (::access(path.c_str(), R_OK) != 0) {
            // Kept at once, because building the message calls other functions that may change
            // errno.
            const int error = errno;
            throw DataError("cannot open " + what + " " + Quoted(path) + ": " + std::strerror(error));
        }
        return;
    }
    // Only a trial, whose errno tells a missing file from a denied one. The reader opens the path
    // again, so the result holds for this moment only.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const int error = errno;
        throw DataError("cannot open " + what + " " + Quoted(path) + ": " + std::strerror(error));
    }
    std::fclose(file);
}

}  // namespace geoconv::session

CParameterFileSource CParameterFileSource::FromPath(const std::string& path)
{
    geoconv::session::CheckReadableFile(path, "parameter file");
    return CParameterFileSource(Kind::Given, path);
}

std::string CParameterFileSource::BesideProgramPath() { return GetProjectionFormatFile().str(); }

CParameterFileSource CParameterFileSource::Resolve(const std::optional<std::string>& given, bool besideProgram)
{
    return ResolveBeside(given, besideProgram ? BesideProgramPath() : std::string());
}

CParameterFileSource CParameterFileSource::ResolveBeside(const std::optional<std::string>& given,
                                                         const std::string& besideFile)
{
    // A given path ends the search even when it is an empty string: that fails as a missing file
    // and does not fall through to the environment variable.
    if (given) return FromPath(*given);

    const char* const named = std::getenv(kEnvironmentVariable);
    if (named != nullptr && *named != '\0') {
        try {
            geoconv::session::CheckReadableFile(named, "parameter file");
        } catch (const CSessionError& error) {
            // Tells where the path came from: for a missing file the message ends in "No such file
            // or directory (named by GEOCONV_PARAMETER_FILE)".
            throw CSessionError(CDiagnostic::faultData,
                                std::string(error.what()) + " (named by " + kEnvironmentVariable + ")");
        }
        return CParameterFileSource(Kind::Environment, named);
    }

    std::error_code ec;
    // With ec the test returns false instead of throwing, so a missing file or an unsearchable
    // folder leads on to the built-in text.
    if (!besideFile.empty() && std::filesystem::is_regular_file(besideFile, ec))
        return CParameterFileSource(Kind::BesideProgram, besideFile);

    // The object takes over the pending file, and its path may name a descriptor of this process,
    // so the path stops working once the object is destroyed.
    return CParameterFileSource(
        CPendingFile::WithText(NProjectionParameterFile::DefaultParameterFileText(), "geoconv-default-ini"));
}

std::string CParameterFileSource::Describe() const
{
    if (m_kind == Kind::BuiltIn) return "the built-in default parameter file";
    return "parameter file " + geoconv::session::Quoted(m_strPath);
}
