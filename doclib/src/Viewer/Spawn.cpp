#include "Viewer/Spawn.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

// The argument vector execv takes, built before the fork: the child may only
// call what is safe between fork and exec.
class ArgumentVector {
public:
    ArgumentVector(const std::string &program, const std::vector<std::string> &args) {
        mStrings.push_back(program);
        mStrings.insert(mStrings.end(), args.begin(), args.end());
        for (std::string &text : mStrings)
            mPointers.push_back(text.data());
        mPointers.push_back(nullptr);
    }
    char *const *Get() { return mPointers.data(); }

private:
    std::vector<std::string> mStrings;
    std::vector<char *> mPointers;
};

class Pipe {
public:
    Pipe() {
        if (::pipe2(mEnds, O_CLOEXEC) != 0)
            RaiseFileError(errno, "pipe");
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    int Read() const { return mEnds[0]; }
    int Write() const { return mEnds[1]; }
    void CloseRead() { Close(mEnds[0]); }
    void CloseWrite() { Close(mEnds[1]); }

private:
    static void Close(int &end) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    int mEnds[2] = {-1, -1};
};

// Reads exactly size bytes unless the other end closes first; returns how
// many arrived.
std::size_t ReadFully(int fd, void *buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, static_cast<char *>(buffer) + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// In a child: runs the program, or reports why it could not through the
// pipe, which closes by itself when the program starts.
[[noreturn]] void ExecOrReport(const char *program, char *const *argv, int reportFd) {
    ::execv(program, argv);
    int error = errno;
    (void)!::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

// An exec failure the start reported, as the library's error.
void RaiseIfStartFailed(int reportFd, const std::string &program) {
    int error = 0;
    if (ReadFully(reportFd, &error, sizeof error) == sizeof error)
        RaiseFileError(error, program);
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

std::string FindProgram(const std::string &name) {
    if (name.find('/') != std::string::npos)
        return name;
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        std::string candidate = folder + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

pid_t StartDetached(const std::string &program, const std::vector<std::string> &args) {
    ArgumentVector argv(program, args);
    Pipe report;    // the exec failure of the program, if any
    Pipe processId; // the program's process id
    pid_t middle = ::fork();
    if (middle < 0)
        RaiseFileError(errno, program);
    if (middle == 0) {
        // The middle child starts the program and ends at once, so the program
        // is handed to init, which reaps it.
        ::setsid();
        pid_t viewer = ::fork();
        if (viewer == 0)
            ExecOrReport(program.c_str(), argv.Get(), report.Write());
        (void)!::write(processId.Write(), &viewer, sizeof viewer);
        ::_exit(viewer < 0 ? 1 : 0);
    }
    report.CloseWrite();
    processId.CloseWrite();
    pid_t viewer = -1;
    std::size_t got = ReadFully(processId.Read(), &viewer, sizeof viewer);
    int status = WaitFor(middle);
    if (got != sizeof viewer || viewer < 0 || status != 0)
        RaiseFileError(EAGAIN, program);
    RaiseIfStartFailed(report.Read(), program);
    return viewer;
}

int RunAndWait(const std::string &program, const std::vector<std::string> &args) {
    ArgumentVector argv(program, args);
    Pipe report;
    pid_t child = ::fork();
    if (child < 0)
        RaiseFileError(errno, program);
    if (child == 0)
        ExecOrReport(program.c_str(), argv.Get(), report.Write());
    report.CloseWrite();
    int error = 0;
    bool failed = ReadFully(report.Read(), &error, sizeof error) == sizeof error;
    int status = WaitFor(child);
    if (failed)
        RaiseFileError(error, program);
    return status;
}

} // namespace OutputKelo::Impl
