#include "TempFile.h"

#include "CliOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace geoconv::cli {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// mkstemp on dir/prefixXXXXXX; returns the path, or empty with errno set.
std::string MakeUnique(const std::string& dir, const std::string& prefix)
{
    std::string pattern = (dir.empty() ? std::string() : dir + "/") + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) return std::string();
    close(fd);
    return std::string(buffer.data());
}

std::string TemporaryFolder()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

}  // namespace

std::string WriteTemporaryFile(std::string_view text, const std::string& stem)
{
    const std::string path = MakeUnique(TemporaryFolder(), stem + "-");
    if (path.empty())
        throw CliError(kExitDataError, "cannot create a temporary file in '" + TemporaryFolder() + "': "
                                           + ErrorText(errno));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        std::remove(path.c_str());
        throw CliError(kExitDataError, "cannot write the temporary file '" + path + "': " + ErrorText(error));
    }
    return path;
}

PendingFile::PendingFile(const std::string& target, const std::string& what)
    : m_strTarget(target), m_strWhat(what)
{
    const std::filesystem::path t(target);
    std::string dir = t.parent_path().string();
    const std::string name = t.filename().string();
    m_strPath = MakeUnique(dir, "." + name + ".geoconv-");
    if (m_strPath.empty()) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot open " + what + " '" + target + "': " + ErrorText(error));
    }
}

PendingFile::PendingFile(const std::string& stem)
{
    m_strPath = MakeUnique(TemporaryFolder(), stem + "-");
    if (m_strPath.empty())
        throw CliError(kExitDataError, "cannot create a temporary file in '" + TemporaryFolder() + "': "
                                           + ErrorText(errno));
}

PendingFile::~PendingFile()
{
    if (!m_bCommitted && !m_strPath.empty()) std::remove(m_strPath.c_str());
}

void PendingFile::Commit()
{
    mode_t mode = 0;
    struct stat existing {};
    if (stat(m_strTarget.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = static_cast<mode_t>(0666 & ~mask);
    }
    chmod(m_strPath.c_str(), mode);
    if (std::rename(m_strPath.c_str(), m_strTarget.c_str()) != 0) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot write " + m_strWhat + " '" + m_strTarget + "': " + ErrorText(error));
    }
    m_bCommitted = true;
}

}  // namespace geoconv::cli
