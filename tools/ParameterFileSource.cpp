#include "ParameterFileSource.h"

#include "CliOptions.h"
#include "CliText.h"
#include "TempFile.h"

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/textutil/ModulePath.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace geoconv::cli {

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

}  // namespace

void CheckReadableFile(const std::string& path, const std::string& what, bool streams)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::directory)
        throw CliError(kExitDataError, "cannot open " + what + " " + Quoted(path) + ": it is a directory");
    const bool stream = type == fs::file_type::fifo || type == fs::file_type::socket;
    if (!ec && type != fs::file_type::regular && type != fs::file_type::not_found && !(streams && stream))
        throw CliError(kExitDataError, "cannot open " + what + " " + Quoted(path) + ": not a regular file (it is "
                                           + KindText(type) + (streams ? "; a data file is a regular file, a FIFO or '-')" : ")"));
    // A FIFO is not opened to try it: its writer would see the reader come and go.
    if (stream) {
        if (::access(path.c_str(), R_OK) != 0) {
            const int error = errno;
            throw CliError(kExitDataError, "cannot open " + what + " " + Quoted(path) + ": " + std::strerror(error));
        }
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot open " + what + " " + Quoted(path) + ": " + std::strerror(error));
    }
    std::fclose(file);
}

ParameterFileSource ParameterFileSource::FromPath(const std::string& path)
{
    CheckReadableFile(path, "parameter file");
    return ParameterFileSource(Kind::Given, path);
}

ParameterFileSource ParameterFileSource::Resolve(const std::optional<std::string>& given)
{
    if (given) return FromPath(*given);

    const std::string beside = GetProjectionFormatFile().str();
    std::error_code ec;
    if (!beside.empty() && std::filesystem::is_regular_file(beside, ec))
        return ParameterFileSource(Kind::BesideProgram, beside);

    return ParameterFileSource(WriteTemporaryFile(NProjectionParameterFile::DefaultParameterFileText(),
                                                  "geoconv-default-ini"));
}

std::string ParameterFileSource::Describe() const
{
    if (m_kind == Kind::BuiltIn) return "the built-in default parameter file";
    return "parameter file " + Quoted(m_strPath);
}

std::string ParameterFileSource::Explain() const
{
    switch (m_kind) {
    case Kind::Given: return "parameter file: " + Quoted(m_strPath) + " (from --ini)";
    case Kind::BesideProgram: return "parameter file: " + Quoted(m_strPath) + " (beside the program)";
    case Kind::BuiltIn:
        return "parameter file: the built-in default content (no --ini given and no "
               + Quoted(GetProjectionFormatFile().str()) + ")";
    }
    return "";
}

}  // namespace geoconv::cli
