// SPDX-License-Identifier: MIT
#include <geoconv/system/TemporaryFileOwner.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Builds temporary file names that carry the identity of the writing process, and later decides
// from such a name whether that writer has ended. ThisProcess reads boot, namespaces and start
// time from /proc into a Self; TagOf turns that into text, which NewName puts between the marker
// and the random letters. IsLeftoverOf parses the same layout back, and pid and start time are
// compared only when the scope equals this process's own. RemoveLeftovers applies that test to a
// folder. A name that does not parse counts as no leftover, so its file stays.
constexpr std::size_t kMaxNameBytes = 255;  // NAME_MAX of the common file systems
constexpr std::size_t kScopeChars = 10;
constexpr std::size_t kRandomChars = 8;
constexpr std::size_t kMaxPidDigits = 10;
constexpr std::size_t kMaxStartDigits = 20;
// The state is field 3 of /proc/PID/stat and starttime is field 22, so the index is 22 - 3 = 19.
constexpr std::size_t kStartField = 19;  // starttime, counted from the state after "(comm)"
constexpr const char kUnknownScope[] = "0000000000";

const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// sizeof counts the terminating null too; without the minus one a name could receive a null
// character.
constexpr std::uint64_t kAlphabetSize = sizeof kAlphabet - 1;

// splitmix64
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Writes bits in base 62, lowest digit first: Letters(63, 3) gives "bba". Ten digits need less
// than 64 bits, so the scope's length does not exhaust the hash.
std::string Letters(std::uint64_t bits, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(kAlphabet[bits % kAlphabetSize]);
        bits /= kAlphabetSize;
    }
    return text;
}

// True for an empty text, so callers check the length first.
bool IsAlphanumeric(std::string_view text)
{
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A decimal number of 1 to maxDigits digits, no sign, no leading zero.
bool ReadDecimal(std::string_view text, std::size_t maxDigits, unsigned long long& value)
{
    // Refusing leading zeros leaves one spelling for each number, the one std::to_string writes
    // into a tag.
    if (text.empty() || text.size() > maxDigits || (text[0] == '0' && text.size() > 1)) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<unsigned long long>(c - '0');
        // Twenty digits can exceed 64 bits. After 1844674407370955161 a digit 5 still fits, while
        // for 6 the bound drops to 1844674407370955160 and the text is refused.
        if (value > (ULLONG_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

std::string ReadSmallFile(const char* path)
{
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each read of up to 1024 bytes, so the result holds at most 5120.
        if (text.size() > 4096) break;
    }
    ::close(fd);
    return text;
}

std::string ReadLink(const char* path)
{
    char buffer[256];
    const ssize_t n = ::readlink(path, buffer, sizeof buffer);
    // readlink neither terminates the text nor reports truncation, so a completely filled buffer
    // is treated as cut off and gives an empty string.
    return n > 0 && static_cast<std::size_t>(n) < sizeof buffer ? std::string(buffer, static_cast<std::size_t>(n))
                                                                : std::string();
}

// What /proc/PID/stat says of a process: whether it has ended (a zombie waiting to be
// reaped) and its start time. False when it cannot be read.
bool ReadProcessStat(const std::string& path, bool& ended, unsigned long long& start)
{
    const std::string text = ReadSmallFile(path.c_str());
    const auto close = text.rfind(')');  // the command name may hold anything
    if (close == std::string::npos) return false;
    std::vector<std::string_view> fields;
    std::string_view rest(text);
    rest.remove_prefix(close + 1);
    // Stops at 20 fields, enough to reach the start time. A newline is not skipped, so a short
    // line is filled up with empty fields, and ReadDecimal then refuses the empty start time.
    while (!rest.empty() && fields.size() <= kStartField) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        const auto end = rest.find_first_of(" \n");
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    if (fields.size() <= kStartField || fields[0].size() != 1) return false;
    ended = fields[0] == "Z" || fields[0] == "X";
    return ReadDecimal(fields[kStartField], kMaxStartDigits, start);
}

// This process as a tag names it; known false where the system does not tell (no
// /proc): no tag is then comparable with it.
struct Self {
    bool known = false;
    std::string scope = kUnknownScope;
    unsigned long long pid = 0;
    unsigned long long start = 0;
};

Self ThisProcess()
{
    Self self;
    self.pid = static_cast<unsigned long long>(::getpid());
#ifdef __linux__
    const std::string boot = ReadSmallFile("/proc/sys/kernel/random/boot_id");
    const std::string pids = ReadLink("/proc/self/ns/pid");
    const std::string times = ReadLink("/proc/self/ns/time");  // missing before Linux 5.6
    bool ended = false;
    // The time namespace may be empty, but without the other values no tag could be compared, so
    // known stays false.
    if (boot.empty() || pids.empty() || !ReadProcessStat("/proc/self/stat", ended, self.start)) return self;
    // FNV-1a over the three texts, then mixed.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const std::string* text : {&boot, &pids, &times}) {
        for (const char c : *text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        // The extra byte ends each text, so that moving characters from one text to the next
        // changes the hash, and a missing time link still counts as an empty text.
        hash = (hash ^ 0xFF) * 0x100000001B3ull;
    }
    self.scope = Letters(Mix(hash), kScopeChars);
    // The alphabet contains '0', so a hash could spell the unknown scope; such a process counts as
    // unknown, or it would match tags written without /proc.
    self.known = self.scope != kUnknownScope;
#endif
    return self;
}

std::string TagOf(const Self& self)
{
    return self.scope + "-" + std::to_string(self.pid) + "-" + std::to_string(self.start);
}

// Whether the process pid, started at start (as a tag says), has provably ended.
bool IsGone(unsigned long long pid, unsigned long long start)
{
#ifdef __linux__
    // kill gives 0 and negative ids a meaning of their own (process groups), and ten digits such
    // as 9999999999 do not fit a pid_t, so neither may reach the cast.
    if (pid == 0 || pid > static_cast<unsigned long long>(INT_MAX)) return false;
    const auto id = static_cast<pid_t>(pid);
    if (::kill(id, 0) != 0) return errno == ESRCH;  // EPERM: there, another user's
    bool ended = false;
    unsigned long long started = 0;
    if (!ReadProcessStat("/proc/" + std::to_string(pid) + "/stat", ended, started))
        return ::kill(id, 0) != 0 && errno == ESRCH;  // ended meanwhile, or hidden from us
    return ended || started != start;
#else
    static_cast<void>(pid);
    static_cast<void>(start);
    return false;
#endif
}

bool IsLeftoverOf(const Self& self, std::string_view name)
{
    if (!self.known || name.size() < 2 || name[0] != '.') return false;
    const std::string_view marker(CTemporaryFileOwner::kMarker);
    // The last marker counts, because NAME may itself contain one.
    const auto at = name.rfind(marker);
    // Position 2 is the smallest possible: the leading dot and at least one character of NAME come
    // before the marker.
    if (at == std::string_view::npos || at < 2) return false;
    std::string_view rest = name.substr(at + marker.size());
    std::string_view parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dash = rest.find('-');
        // Parts 0 to 2 must end at a dash and part 3 must not contain one, so exactly four parts
        // pass.
        if ((dash == std::string_view::npos) != (i == 3)) return false;
        parts[i] = rest.substr(0, dash);
        rest.remove_prefix(dash == std::string_view::npos ? rest.size() : dash + 1);
    }
    unsigned long long pid = 0, start = 0;
    if (parts[0].size() != kScopeChars || !IsAlphanumeric(parts[0]) || parts[0] != self.scope) return false;
    if (!ReadDecimal(parts[1], kMaxPidDigits, pid) || !ReadDecimal(parts[2], kMaxStartDigits, start)) return false;
    if (parts[3].size() != kRandomChars || !IsAlphanumeric(parts[3])) return false;
    if (pid == self.pid) return start != self.start;  // this process, or the one before with its id
    return IsGone(pid, start);
}

}  // namespace

std::string CTemporaryFileOwner::Tag() { return TagOf(ThisProcess()); }

std::string CTemporaryFileOwner::NewName(const std::string& name, unsigned long long seed)
{
    const std::string tail = std::string(kMarker) + Tag() + "-" + Letters(Mix(seed), kRandomChars);
    // The tail is at most 9 + 10 + 1 + 10 + 1 + 20 + 1 + 8 = 60 bytes, so at least 194 remain for
    // NAME and the subtraction cannot wrap around.
    const std::size_t room = kMaxNameBytes - 1 - tail.size();
    return "." + name.substr(0, room) + tail;
}

bool CTemporaryFileOwner::IsLeftover(const char* name) { return name != nullptr && IsLeftoverOf(ThisProcess(), name); }

int CTemporaryFileOwner::RemoveLeftovers(const char* folder)
{
    const Self self = ThisProcess();
    if (!self.known) return 0;
    const int dirFd = ::open(folder == nullptr || *folder == '\0' ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    // Only a successful fdopendir takes over the descriptor; after a failure it must be closed
    // here.
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.find(kMarker) == std::string_view::npos || !IsLeftoverOf(self, name)) continue;
        struct stat st {};
        // Without following links, a symbolic link that bears such a name is not a regular file
        // and stays.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A file that another run removed first is not counted.
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);  // closes dirFd
    return removed;
}
