#include "paramfile/detail/ReplacementFile.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

namespace NProjectionParameterFile {
namespace fs = std::filesystem;
namespace {

constexpr int kNameAttempts = 64;

// The file a write to path ends up in: the target of a symbolic link, else path itself.
fs::path ResolveTarget(const char* path)
{
    fs::path target(path ? path : "");
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) return resolved;
    }
    return target;
}

std::uint64_t NameSeed()
{
    try {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    } catch (...) {
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

// An existing file that may not be written is not replaced either: the rename would
// need only the directory's permission.
bool MayWrite(const fs::path& target)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec))) return true;
    std::FILE* file = std::fopen(target.string().c_str(), "r+b");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

CReplacementFile::CReplacementFile(const char* path) : m_target(ResolveTarget(path))
{
    if (m_target.empty() || !m_target.has_filename() || !MayWrite(m_target)) return;
    std::mt19937_64 random(NameSeed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        fs::path candidate = m_target;
        candidate.replace_filename("." + m_target.filename().string() + suffix);
        // "x": created here and now, never an existing file (nor one a link points to).
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx")) {
            std::fclose(file);
            m_temp = candidate;
            m_tempText = candidate.string();
            break;
        }
        std::error_code ec;
        if (!fs::exists(m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path(), ec))
            return;                                // no directory to build in
    }
    if (m_temp.empty()) return;
    std::error_code ec;
    const fs::file_status old = fs::status(m_target, ec);
    m_perms = fs::is_regular_file(old) ? old.permissions() : fs::status(m_temp, ec).permissions();
}

CReplacementFile::~CReplacementFile()
{
    if (m_temp.empty()) return;
    std::error_code ec;
    fs::remove(m_temp, ec);
}

bool CReplacementFile::Commit()
{
    if (m_temp.empty()) return false;
    std::error_code ec;
    if (m_perms != fs::perms::unknown) fs::permissions(m_temp, m_perms, ec);
    fs::rename(m_temp, m_target, ec);
    if (ec) {
        fs::remove(m_temp, ec);
        m_temp.clear();
        return false;
    }
    m_temp.clear();
    return true;
}

}  // namespace NProjectionParameterFile
