#include "ParameterFileSource.h"

#include "CliOptions.h"
#include "TempFile.h"

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/textutil/ModulePath.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace geoconv::cli {

void CheckReadableFile(const std::string& path, const std::string& what)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw CliError(kExitDataError, "cannot open " + what + " '" + path + "': it is a directory");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot open " + what + " '" + path + "': " + std::strerror(error));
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
    return "parameter file '" + m_strPath + "'";
}

std::string ParameterFileSource::Explain() const
{
    switch (m_kind) {
    case Kind::Given: return "parameter file: '" + m_strPath + "' (from --ini)";
    case Kind::BesideProgram: return "parameter file: '" + m_strPath + "' (beside the program)";
    case Kind::BuiltIn:
        return "parameter file: the built-in default content (no --ini given and no '"
               + GetProjectionFormatFile().str() + "')";
    }
    return "";
}

}  // namespace geoconv::cli
