// SPDX-License-Identifier: MIT
// What each writer of the library does to each kind of output target: the file
// replacement itself, the text data file conversion, the parameter file writer, the
// default parameter file and the INI writer. Every writer is first run on a plain file
// for the content it writes (its reference); then on each kind of target, and the
// target's kind, content and folder are checked afterwards.
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/platform/MessageBox.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/system/FileReplacement.h>
#include <geoconv/system/TemporaryFileOwner.h>
#include <geoconv/system/TemporaryFileRegistry.h>

#include "TempDirTest.h"
#include "UnnamedFileRefusal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kOldContent = "[a]\nx=1\n";
constexpr uid_t kNobody = 65534;  // a user that is not root
constexpr const char* kDegrees = "China-1980 Gauss 6,-1,0,2 2,2 0,0";

std::vector<std::string> g_messages;
void RecordMessage(const char* text) { g_messages.emplace_back(text); }

// A writer of the library: writes to path, true when it reports success.
struct Writer {
    const char* name;
    bool writesNonRegular;  // false: refuses FIFOs and devices
    std::function<bool(const std::string& path, const std::string& scratch)> write;
};

bool WriteByReplacement(const std::string& path)
{
    const std::string text = "new content\n";
    CFileReplacement replacement;
    return replacement.Open(path.c_str()) && replacement.Write(text.data(), text.size()) && replacement.Commit();
}

bool WriteByConversion(const std::string& path, const std::string& scratch)
{
    const std::string input = scratch + "/in.dat";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) return false;
    std::fputs("1.50,2.25 word\n", file);
    std::fclose(file);
    CProjection projection;
    if (projection.SetArgv(kDegrees, kDegrees) == 0) return false;
    return projection.Exchange(CString(input), CString(path), "w") == 0;
}

bool WriteEllipsoidFile(const std::string& path)
{
    NProjectionParameterFile::CEllipsoidFile file;
    NProjectionParameterFile::CEllipsoidItem item;
    item.m_strName = "E";
    item.m_dA = 6378137;
    item.m_dF = 298.257;
    file.m_listEllipsoid.AddTail(item);
    return file.Write(path.c_str()) == 1;
}

bool WriteDefaultFile(const std::string& path)
{
    g_messages.clear();
    const AfxMessageHandler old = AfxSetMessageHandler(RecordMessage);
    CProjection().CreateDefaultProjection(CString(path));
    AfxSetMessageHandler(old);
    return g_messages.empty();
}

// clang-format off
const Writer kWriters[] = {
    {"file replacement", true, [](const std::string& p, const std::string&) { return WriteByReplacement(p); }},
    {"data file conversion", true, WriteByConversion},
    {"parameter file", true, [](const std::string& p, const std::string&) { return WriteEllipsoidFile(p); }},
    {"default parameter file", true, [](const std::string& p, const std::string&) { return WriteDefaultFile(p); }},
    {"INI writer adding a key", false,
     [](const std::string& p, const std::string&) { return WritePrivateProfileStringA("a", "y", "2", p.c_str()) != FALSE; }},
    {"INI writer changing a key", false,
     [](const std::string& p, const std::string&) { return WritePrivateProfileStringA("a", "x", "5", p.c_str()) != FALSE; }},
};
// clang-format on

// Reads a FIFO to its end in a thread of its own: what a process waiting on the other
// side of a shell's pipe gets.
class FifoReader {
public:
    explicit FifoReader(std::string path) : m_path(std::move(path)), m_thread([this] { Run(); }) {}
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() { Finish(); }

    // Waits for the end of the data; a writer that never opened the FIFO is stood in
    // for by an empty one, so that the reader ends.
    std::string Finish()
    {
        while (m_thread.joinable() && !m_done) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (m_thread.joinable()) m_thread.join();
        return m_bytes;
    }

private:
    void Run()
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char block[4096];
            ssize_t n = 0;
            while ((n = ::read(fd, block, sizeof block)) > 0) m_bytes.append(block, static_cast<std::size_t>(n));
            ::close(fd);
        }
        m_done = true;
    }

    std::string m_path;
    std::string m_bytes;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

class FileReplacementTest : public TempDirTest {
protected:
    // The names in the folder, the temporary files of any run included (not the data
    // file conversion's input).
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        names.erase("in.dat");
        return names;
    }

    // The content writer gives a plain regular file holding kOldContent (or a new one).
    std::string Reference(const Writer& writer, bool existing)
    {
        const std::string path = Path(std::string("reference-") + (existing ? "old" : "new"));
        if (existing) Put(path, kOldContent);
        EXPECT_TRUE(writer.write(path, m_dir));
        const std::string text = Get(path);
        std::filesystem::remove(path);
        std::filesystem::remove(Path("in.dat"));
        return text;
    }

    void ExpectNoTemporaryFile() const
    {
        for (const std::string& name : Names()) EXPECT_EQ(name.find(".geoconv-"), std::string::npos) << name;
    }

    // A character device with the given numbers in the folder, else the system's one.
    std::string Device(const char* name, unsigned minor, const char* fallback)
    {
        const std::string path = Path(name);
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) return path;
        return fallback;
    }
};

TEST_F(FileReplacementTest, MissingAndPlainTargetsGetTheWholeContentAndKeepTheirMode)
{
    const mode_t oldMask = ::umask(027);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string fresh = Reference(writer, false), changed = Reference(writer, true);

        const std::string created = Path("created");
        ASSERT_TRUE(writer.write(created, m_dir));
        EXPECT_EQ(Get(created), fresh);
        struct stat st {};
        ASSERT_EQ(::stat(created.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << "0666 less the umask";

        const std::string plain = Path("plain");
        Put(plain, kOldContent);
        ASSERT_EQ(::chmod(plain.c_str(), 0604), 0);
        const bool root = ::geteuid() == 0;  // root may give the new file the old owner
        if (root) {
            ASSERT_EQ(::chown(plain.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_TRUE(writer.write(plain, m_dir));
        EXPECT_EQ(Get(plain), changed);
        ASSERT_EQ(::stat(plain.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0604u) << "the existing file's mode";
        if (root) {
            EXPECT_EQ(st.st_uid, kNobody) << "the existing file's owner";
            EXPECT_EQ(st.st_gid, kNobody) << "the existing file's group";
        }
        ExpectNoTemporaryFile();
        std::filesystem::remove(created);
        std::filesystem::remove(plain);
    }
    ::umask(oldMask);
}

TEST_F(FileReplacementTest, LinksStayLinksAndEveryNameShowsTheNewContent)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string fresh = Reference(writer, false), changed = Reference(writer, true);
        const std::string real = Path("real"), hard = Path("hard");
        Put(real, kOldContent);
        ASSERT_EQ(::symlink("real", Path("link").c_str()), 0);
        ASSERT_EQ(::symlink("link", Path("chain").c_str()), 0);
        ASSERT_EQ(::symlink("absent", Path("dangling").c_str()), 0);

        ASSERT_TRUE(writer.write(Path("chain"), m_dir));
        EXPECT_EQ(Get(real), changed);
        ASSERT_TRUE(writer.write(Path("dangling"), m_dir));
        EXPECT_EQ(Get(Path("absent")), fresh) << "the file a dangling link names is created";
        for (const char* name : {"link", "chain", "dangling"}) {
            struct stat st {};
            ASSERT_EQ(::lstat(Path(name).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
        }

        // Several hard links: the file itself is rewritten, so no name keeps the old content.
        Put(real, kOldContent);
        ASSERT_EQ(::link(real.c_str(), hard.c_str()), 0);
        struct stat before {
        }, after{};
        ASSERT_EQ(::stat(real.c_str(), &before), 0);
        ASSERT_TRUE(writer.write(hard, m_dir));
        ASSERT_EQ(::stat(real.c_str(), &after), 0);
        EXPECT_EQ(Get(hard), changed);
        EXPECT_EQ(Get(real), changed);
        EXPECT_EQ(before.st_ino, after.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
        ExpectNoTemporaryFile();
        for (const char* name : {"real", "hard", "link", "chain", "dangling", "absent"})
            std::filesystem::remove(Path(name));
    }
}

TEST_F(FileReplacementTest, FifosDevicesAndDescriptorsAreWrittenDirectly)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string fresh = Reference(writer, false);
        const std::string expected = writer.writesNonRegular ? fresh : std::string();

        const std::string fifo = Path("fifo");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        {
            FifoReader reader(fifo);
            EXPECT_EQ(writer.write(fifo, m_dir), writer.writesNonRegular);
            EXPECT_EQ(reader.Finish(), expected) << "the reader gets the content, in order";
        }

        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const std::string descriptorName = "/dev/fd/" + std::to_string(pipeEnds[1]);
        EXPECT_EQ(writer.write(descriptorName, m_dir), writer.writesNonRegular);
        ::close(pipeEnds[1]);
        std::string piped;
        char block[4096];
        ssize_t n = 0;
        while ((n = ::read(pipeEnds[0], block, sizeof block)) > 0) piped.append(block, static_cast<std::size_t>(n));
        ::close(pipeEnds[0]);
        EXPECT_EQ(piped, expected);

        const std::string null = Device("null", 3, "/dev/null");
        EXPECT_EQ(writer.write(null, m_dir), writer.writesNonRegular);
        const std::string full = Device("full", 7, "/dev/full");
        EXPECT_FALSE(writer.write(full, m_dir)) << "a full device fails the write";
        for (const std::string& path : {fifo, null, full}) {
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_FALSE(S_ISREG(st.st_mode)) << path << " is still what it was";
        }
        ExpectNoTemporaryFile();
        for (const char* name : {"fifo", "null", "full"}) std::filesystem::remove(Path(name));
    }
}

TEST_F(FileReplacementTest, TargetsThatCannotBeWrittenAreRefusedAndKept)
{
    const std::string socketPath = Path("socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_directory(Path("folder"));

    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        Reference(writer, false);
        const std::set<std::string> before = Names();
        EXPECT_FALSE(writer.write(Path("missing/out"), m_dir));
        EXPECT_FALSE(writer.write(Path("folder"), m_dir));
        EXPECT_FALSE(writer.write(socketPath, m_dir));
        EXPECT_EQ(Names(), before);
        EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
    }
    ::close(sock);

    CFileReplacement replacement;
    const struct {
        std::string path;
        int error;
    } kReasons[] = {{Path("missing/out"), ENOENT}, {Path("folder"), EISDIR}, {socketPath, ENXIO}, {"", ENOENT}};
    for (const auto& c : kReasons) {
        EXPECT_FALSE(replacement.Open(c.path.c_str())) << c.path;
        EXPECT_EQ(replacement.GetError(), c.error) << c.path << ": " << std::strerror(replacement.GetError());
    }
}

// As a user that is not root: a read-only file and a folder that takes no new file
// are refused with the system's reason (EACCES), as a shell's redirection refuses them.
TEST_F(FileReplacementTest, ReadOnlyTargetsAreRefusedForAUserThatIsNotRoot)
{
    const bool root = ::geteuid() == 0;
    const std::string readOnly = Path("read-only"), closedFolder = Path("closed");
    Put(readOnly, kOldContent);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::filesystem::create_directory(closedFolder);
    ASSERT_EQ(::chmod(closedFolder.c_str(), 0555), 0);
    if (root) {
        // The folder and the file belong to that user: only the file's own mode refuses.
        ASSERT_EQ(::chown(m_dir.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(readOnly.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(closedFolder.c_str(), kNobody, kNobody), 0);
    } else if (::access(readOnly.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "the read-only file stays writable for this user";
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
        int failures = 0;
        for (const Writer& writer : kWriters) {
            if (writer.write(readOnly, m_dir)) ++failures;
            if (writer.write(closedFolder + "/new", m_dir)) ++failures;
        }
        CFileReplacement replacement;
        if (replacement.Open(readOnly.c_str()) || replacement.GetError() != EACCES) ++failures;
        if (replacement.Open((closedFolder + "/new").c_str()) || replacement.GetError() != EACCES) ++failures;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot become a user that is not root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that should have been refused";
    EXPECT_EQ(Get(readOnly), kOldContent);
    EXPECT_TRUE(std::filesystem::is_empty(closedFolder));
    ExpectNoTemporaryFile();
}

// The temporary file exists from Open with the final mode and holds what was written,
// without a name in the folder (a process killed outright leaves nothing), and goes when
// the replacement is not committed; the target is then as it was.
TEST_F(FileReplacementTest, TemporaryFileHasTheFinalModeAndNoNameUntilCommitted)
{
    const std::string target = Path("target");
    Put(target, kOldContent);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    {
        CFileReplacement replacement(target.c_str());
        ASSERT_TRUE(replacement.IsOpen());
        EXPECT_EQ(replacement.GetKind(), CFileReplacement::Kind::replace);
        struct stat st {};
        ASSERT_EQ(::fstat(replacement.GetDescriptor(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << "private before the first byte";
        EXPECT_EQ(st.st_nlink, 0u) << "no name while it is written";
        EXPECT_EQ(replacement.GetTempPath(), "");
        ASSERT_TRUE(replacement.Write("partial", 7));
        char text[8] = {};
        EXPECT_EQ(::pread(replacement.GetDescriptor(), text, 7, 0), 7);
        EXPECT_STREQ(text, "partial");
        EXPECT_EQ(Names(), std::set<std::string>{"target"});
    }
    EXPECT_EQ(Get(target), kOldContent);
    EXPECT_EQ(Names(), std::set<std::string>{"target"});

    CFileReplacement replacement(target.c_str());
    ASSERT_TRUE(replacement.Write("whole", 5));
    ASSERT_TRUE(replacement.Commit()) << std::strerror(replacement.GetError());
    EXPECT_EQ(Get(target), "whole");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Names(), std::set<std::string>{"target"});
}

// Runs checks in a child process whose file systems refuse unnamed files (as some
// network file systems do); what failed there, as text (empty: all passed).
std::string InChildWithoutUnnamedFiles(const std::function<std::string()>& checks)
{
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const std::string failures = RefuseUnnamedFiles() ? checks() : "the filter could not be installed";
        if (::write(report[1], failures.data(), failures.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(report[1]);
    std::string failures;
    char block[256];
    ssize_t n = 0;
    while ((n = ::read(report[0], block, sizeof block)) > 0) failures.append(block, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? failures : failures + " (the child failed)";
}

// Where the file system has no unnamed files the temporary file is named after its
// target and its writer from Open on, with the final mode, and goes without a trace
// when the replacement is not committed or a signal handler empties the registry.
TEST_F(FileReplacementTest, NamedTemporaryFileCarriesItsWriterAndGoesWhenNotCommitted)
{
    const std::string target = Path("target");
    Put(target, kOldContent);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    EXPECT_EQ(InChildWithoutUnnamedFiles([&] {
                  std::string failures;
                  const auto check = [&](bool ok, const char* what) {
                      if (!ok) failures += std::string(what) + "; ";
                  };
                  {
                      CFileReplacement replacement(target.c_str());
                      check(replacement.IsOpen() && replacement.GetKind() == CFileReplacement::Kind::replace, "opened");
                      const std::string temp = replacement.GetTempPath();
                      struct stat st {};
                      check(::stat(temp.c_str(), &st) == 0 && (st.st_mode & 07777) == 0600,
                            "private before the first byte");
                      const std::string name = temp.substr(temp.rfind('/') + 1);
                      check(name.rfind(".target.geoconv-" + CTemporaryFileOwner::Tag() + "-", 0) == 0,
                            "named after its writer");
                      check(!CTemporaryFileOwner::IsLeftover(name.c_str()), "its own file is no leftover");
                      check(replacement.Write("partial", 7) && Get(temp) == "partial", "holds what was written");
                  }
                  check(Get(target) == kOldContent && Names() == std::set<std::string>{"target"}, "abandoned: gone");
                  CFileReplacement replacement(target.c_str());
                  check(replacement.Write("partial", 7), "written");
                  CTemporaryFileRegistry::RemoveAll();
                  check(Names() == std::set<std::string>{"target"}, "the registry removed it");
                  check(!replacement.Commit(), "its temporary file is gone");
                  check(Get(target) == kOldContent, "the target as it was");
                  CFileReplacement again(target.c_str());
                  check(again.Write("whole", 5) && again.Commit() && Get(target) == "whole", "committed");
                  return failures;
              }),
              "");
    EXPECT_EQ(Names(), std::set<std::string>{"target"});
}

// What a killed writer left is removed by a later run only when its writer is provably
// gone: killed and reaped, ended but not yet reaped, or its process id now another
// process's. The file of a writer that still runs stays (and is committed after), as do
// names of another machine, of an older version and others that are no such name.
TEST_F(FileReplacementTest, LeftoversGoOnlyWhenTheirWriterIsGone)
{
    const auto writeAndStop = [&](const std::string& name, int pipeToParent, int pipeFromParent) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        if (!RefuseUnnamedFiles()) _exit(2);
        CFileReplacement replacement(Path(name).c_str());
        if (!replacement.Write("new\n", 4)) _exit(3);
        if (pipeToParent >= 0 && ::write(pipeToParent, "x", 1) != 1) _exit(4);
        if (pipeFromParent < 0) {
            ::raise(SIGKILL);  // killed: nothing is cleaned up
            _exit(5);
        }
        char go = 0;
        if (::read(pipeFromParent, &go, 1) != 1) _exit(6);
        if (go == 'q') _exit(0);  // ends without cleaning up, not yet reaped
        _exit(replacement.Commit() ? 0 : 7);
    };
    int ready[2], goLive[2], goZombie[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(goLive), 0);
    ASSERT_EQ(::pipe(goZombie), 0);
    char seen = 0;
    const pid_t killed = writeAndStop("killed.dat", ready[1], -1);
    ASSERT_EQ(::read(ready[0], &seen, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const pid_t live = writeAndStop("live.dat", ready[1], goLive[0]);
    ASSERT_EQ(::read(ready[0], &seen, 1), 1);
    const pid_t zombie = writeAndStop("zombie.dat", ready[1], goZombie[0]);
    ASSERT_EQ(::read(ready[0], &seen, 1), 1);
    ASSERT_EQ(::write(goZombie[1], "q", 1), 1);
    for (int i = 0; i < 500; ++i) {  // until it has ended (a zombie: not reaped)
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == zombie)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Names of other kinds, made by hand: this process's tag with the process id of init
    // (alive, started at another time: an id taken over) and with init's own start
    // time (alive); another machine's; an older version's; no tag at all.
    const std::string tag = CTemporaryFileOwner::Tag();
    const std::string scope = tag.substr(0, tag.find('-'));
    std::string initStat;
    {
        std::ifstream in("/proc/1/stat");
        std::getline(in, initStat);
    }
    std::istringstream fields(initStat.substr(initStat.rfind(')') + 2));
    std::string field, initStart;
    for (int i = 0; fields >> field; ++i)
        if (i == 19) initStart = field;
    ASSERT_FALSE(initStart.empty());
    const std::string reused = ".a.dat.geoconv-" + scope + "-1-" + initStart + "1-abcdefgh";
    const std::string init = ".b.dat.geoconv-" + scope + "-1-" + initStart + "-abcdefgh";
    const std::string otherMachine =
        ".c.dat.geoconv-" + std::string(scope.rbegin(), scope.rend()) + "Q-999999-1-abcdefgh";
    const std::string older = ".d.dat.geoconv-379FJOwxhBPT";
    const std::string noTag = ".e.dat.geoconv-" + scope + "-x-1-abcdefgh";
    for (const std::string& name : {reused, init, otherMachine, older, noTag}) Put(Path(name), "old\n");
    // A folder and a symbolic link with the killed writer's tag: no files of a writer.
    std::string killedName;
    for (const std::string& name : Names())
        if (name.rfind(".killed.dat.geoconv-", 0) == 0) killedName = name;
    ASSERT_FALSE(killedName.empty());
    const std::string folder = ".f" + killedName.substr(killedName.find(".geoconv-"));
    const std::string link = ".l" + killedName.substr(killedName.find(".geoconv-"));
    ASSERT_EQ(::mkdir(Path(folder).c_str(), 0700), 0);
    ASSERT_EQ(::symlink("live.dat", Path(link).c_str()), 0);

    const std::set<std::string> before = Names();
    ASSERT_EQ(before.size(), 3u + 5u + 2u);  // killed, live, zombie, the five and the two
    EXPECT_EQ(CFileReplacement::RemoveLeftovers(Path("any.dat").c_str()), 3);
    std::set<std::string> left;
    for (const std::string& name : before)
        if (name.rfind(".killed.dat", 0) != 0 && name.rfind(".zombie.dat", 0) != 0 && name != reused) left.insert(name);
    EXPECT_EQ(Names(), left);

    ASSERT_EQ(::write(goLive[1], "c", 1), 1);
    ASSERT_EQ(::waitpid(live, &status, 0), live);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live writer's file was kept";
    EXPECT_EQ(Get(Path("live.dat")), "new\n");
    ASSERT_EQ(::waitpid(zombie, &status, 0), zombie);
    ::rmdir(Path(folder).c_str());
    for (int fd : {ready[0], ready[1], goLive[0], goLive[1], goZombie[0], goZombie[1]}) ::close(fd);
}

// Threads replacing files of one folder at once: each file ends with the content of
// one whole write, and no temporary file is left.
TEST_F(FileReplacementTest, ThreadsReplaceFilesIndependently)
{
    constexpr int kThreads = 8, kRounds = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::string text = "thread " + std::to_string(t) + " round " + std::to_string(round) + "\n";
                CFileReplacement replacement(Path("file" + std::to_string(t % 4)).c_str());
                if (!replacement.Write(text.data(), text.size()) || !replacement.Commit()) ++failures;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Names().size(), 4u);
    for (int f = 0; f < 4; ++f) {
        const std::string text = Get(Path("file" + std::to_string(f)));
        EXPECT_EQ(text.rfind("thread ", 0), 0u) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

}  // namespace

// Files of many MiB, whose write-back starts while they are written, in pieces of every
// size (one larger than the write-back step among them): each byte in place, for a plain
// target and for a hard-linked one (copied in place), with and without the background
// flush (which only a plain target's temporary file takes).
TEST_F(FileReplacementTest, LargeFilesWrittenInUnevenPiecesKeepEveryByte)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    std::string content(41 * kMiB + 12345, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    const std::vector<std::size_t> pieces = {1, 4095, 9 * kMiB + 3, 1000, 3 * kMiB, 65536, 17 * kMiB};

    const std::string plain = Path("plain"), linked = Path("linked"), link = Path("link");
    for (const bool background : {false, true}) {
        for (const std::string& target : {plain, linked}) {
            SCOPED_TRACE(target + (background ? ", flushed in the background" : ""));
            Put(plain, kOldContent);
            if (target == linked) {
                std::remove(link.c_str());
                Put(linked, kOldContent);
                ASSERT_EQ(::link(linked.c_str(), link.c_str()), 0);
            }
            CFileReplacement file(target.c_str());
            ASSERT_TRUE(file.IsOpen());
            if (background) {
                EXPECT_EQ(file.StartBackgroundFlush(), target == plain);
                EXPECT_FALSE(file.StartBackgroundFlush()) << "runs already, or not for this kind";
            }
            std::size_t done = 0;
            for (std::size_t k = 0; done < content.size(); ++k) {
                const std::size_t n = std::min(pieces[k % pieces.size()], content.size() - done);
                ASSERT_TRUE(file.Write(content.data() + done, n));
                done += n;
            }
            ASSERT_TRUE(file.Commit()) << std::strerror(file.GetError());
            EXPECT_TRUE(Get(target) == content);
            if (target == linked) {
                EXPECT_TRUE(Get(link) == content) << "the other name of the hard-linked file";
            }
            ExpectNoTemporaryFile();
        }
    }

    // Abandoned while the background flush runs: the target as it was, no temporary file.
    Put(plain, kOldContent);
    {
        CFileReplacement file(plain.c_str());
        ASSERT_TRUE(file.StartBackgroundFlush());
        ASSERT_TRUE(file.Write(content.data(), content.size()));
    }
    EXPECT_EQ(Get(plain), kOldContent);
    ExpectNoTemporaryFile();
    CFileReplacement direct("/dev/null");
    EXPECT_EQ(direct.GetKind(), CFileReplacement::Kind::direct);
    EXPECT_FALSE(direct.StartBackgroundFlush());
}
