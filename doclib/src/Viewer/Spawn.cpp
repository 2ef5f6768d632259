#include "Viewer/Spawn.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "LibraryErrors.h"

extern char **environ;

namespace OutputKelo::Impl {

namespace {

// How much of each output a waited-for program keeps.
constexpr std::size_t OutputKept = 64 * 1024;

// How often a program started without waiting is looked at while watched.
constexpr std::chrono::milliseconds WatchStep{20};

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

// The environment a program gets: this process's, with the settings given
// in place of those of the same names.
class EnvironmentVector {
public:
    explicit EnvironmentVector(const std::vector<std::string> &settings) {
        for (char **entry = environ; *entry; ++entry) {
            std::string text = *entry;
            if (!Replaced(text, settings))
                mStrings.push_back(std::move(text));
        }
        mStrings.insert(mStrings.end(), settings.begin(), settings.end());
        for (std::string &text : mStrings)
            mPointers.push_back(text.data());
        mPointers.push_back(nullptr);
    }
    char *const *Get() { return mPointers.data(); }

private:
    static bool Replaced(const std::string &entry, const std::vector<std::string> &settings) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string &setting : settings) {
            if (setting.compare(0, name.size(), name) == 0)
                return true;
        }
        return false;
    }

    std::vector<std::string> mStrings;
    std::vector<char *> mPointers;
};

// How a program is started: every signal at its default, none blocked. All
// is made before the middle child exists, which may only call the system.
class SpawnAttributes {
public:
    SpawnAttributes() {
        ::sigfillset(&AllSignals);
        sigset_t none;
        ::sigemptyset(&none);
        ::posix_spawnattr_init(&mAttributes);
        ::posix_spawnattr_setsigdefault(&mAttributes, &AllSignals);
        ::posix_spawnattr_setsigmask(&mAttributes, &none);
        ::posix_spawnattr_setflags(&mAttributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&mAttributes); }
    SpawnAttributes(const SpawnAttributes &) = delete;
    SpawnAttributes &operator=(const SpawnAttributes &) = delete;
    const posix_spawnattr_t *Get() const { return &mAttributes; }

    sigset_t AllSignals;

private:
    posix_spawnattr_t mAttributes;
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
[[noreturn]] void ExecOrReport(const char *program, char *const *argv, int reportFd,
                               char *const *envp = environ) {
    ::execve(program, argv, envp);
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

int ExitStatus(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return ExitStatus(status);
}

// Stops a program and everything it started: asked first, so that an office
// program can tidy up, then made to, and the program reaped.
void StopGroup(pid_t leader) {
    ::kill(-leader, SIGTERM);
    bool reaped = false;
    int status = 0;
    for (int tries = 0; tries < 40 && !reaped; ++tries) {
        reaped = ::waitpid(leader, &status, WNOHANG) == leader;
        if (!reaped)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The group outlives its leader while any member is left; none is.
    ::kill(-leader, SIGKILL);
    if (!reaped)
        WaitFor(leader);
}

// The two outputs of a waited-for program, read as they come.
class OutputReader {
public:
    OutputReader(int output, int errors) : mFds{{output, POLLIN, 0}, {errors, POLLIN, 0}} {}

    // Reads what arrives within the time given; an output that ends is
    // read no more. False when nothing came.
    bool Read(std::chrono::milliseconds wait, ProgramRun &run) {
        if (::poll(mFds, 2, static_cast<int>(wait.count())) <= 0)
            return false;
        std::string *texts[] = {&run.Output, &run.Errors};
        for (int i = 0; i < 2; ++i) {
            if (mFds[i].fd < 0 || mFds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t n = ::read(mFds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                mFds[i].fd = -1;
                continue;
            }
            std::string &text = *texts[i];
            text.append(buffer, std::min(static_cast<std::size_t>(n), OutputKept - text.size()));
        }
        return true;
    }
    // Reads what is there already, without waiting (a bounded number of
    // times: a program left running may write on).
    void ReadWaiting(ProgramRun &run) {
        for (int i = 0; i < 64 && Read(std::chrono::milliseconds(0), run); ++i) {
        }
    }

private:
    pollfd mFds[2];
};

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

DetachedStart StartDetached(const std::string &program, const std::vector<std::string> &args,
                            std::chrono::milliseconds watch) {
    ArgumentVector argv(program, args);
    // Counted in steps of the middle child's own: it may only sleep and wait.
    const long watchSteps = static_cast<long>(watch / WatchStep);
    // The program starts with every signal at its default and none blocked,
    // whatever this process set for itself.
    SpawnAttributes attributes;
    Pipe report;    // the failed start of the program, if it failed
    Pipe processId; // the program's process id
    Pipe ending;    // how the program ended within the watch, if it did
    // The middle child shares this process's memory until it ends, while
    // this thread waits: a copy of a large process would cost more than the
    // start itself, and every page written after it would be copied again.
    // It only calls the system, and starts the program the same way.
    pid_t middle = ::vfork();
    if (middle < 0)
        RaiseFileError(errno, program);
    if (middle == 0) {
        // The middle child starts the program, watches it for a moment and
        // ends, so the program is handed to init, which reaps it.
        ::sigprocmask(SIG_SETMASK, &attributes.AllSignals, nullptr);
        ::setsid();
        pid_t viewer = -1;
        int error =
            ::posix_spawn(&viewer, program.c_str(), nullptr, attributes.Get(), argv.Get(), environ);
        if (error != 0) {
            (void)!::write(report.Write(), &error, sizeof error);
            ::_exit(0);
        }
        (void)!::write(processId.Write(), &viewer, sizeof viewer);
        const timespec step{0, static_cast<long>(WatchStep.count()) * 1000000L};
        for (long i = 0; i < watchSteps; ++i) {
            int status = 0;
            if (::waitpid(viewer, &status, WNOHANG) == viewer) {
                (void)!::write(ending.Write(), &status, sizeof status);
                break;
            }
            ::nanosleep(&step, nullptr);
        }
        ::_exit(0);
    }
    report.CloseWrite();
    processId.CloseWrite();
    ending.CloseWrite();
    int middleStatus = WaitFor(middle);
    RaiseIfStartFailed(report.Read(), program);
    DetachedStart started;
    std::size_t got = ReadFully(processId.Read(), &started.ProcessId, sizeof started.ProcessId);
    int status = 0;
    if (ReadFully(ending.Read(), &status, sizeof status) == sizeof status)
        started.Ended = status;
    if (got != sizeof started.ProcessId || started.ProcessId < 0 || middleStatus != 0)
        RaiseFileError(EAGAIN, program);
    return started;
}

std::string EndText(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        int signal = WTERMSIG(waitStatus);
        const char *name = ::strsignal(signal);
        return "signal " + std::to_string(signal) + (name ? " (" + std::string(name) + ")" : "");
    }
    return "exit status " + std::to_string(WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1);
}

ProgramRun RunAndWait(const std::string &program, const std::vector<std::string> &args,
                      const WaitRules &rules) {
    ArgumentVector argv(program, args);
    EnvironmentVector envp(rules.Environment);
    Pipe report;
    Pipe output;
    Pipe errors;
    pid_t child = ::fork();
    if (child < 0)
        RaiseFileError(errno, program);
    if (child == 0) {
        // A group of its own, so that a stop reaches whatever it starts.
        ::setpgid(0, 0);
        ::dup2(output.Write(), STDOUT_FILENO);
        ::dup2(errors.Write(), STDERR_FILENO);
        ExecOrReport(program.c_str(), argv.Get(), report.Write(), envp.Get());
    }
    ::setpgid(child, child); // whichever of the two comes first makes the group
    report.CloseWrite();
    output.CloseWrite();
    errors.CloseWrite();
    int error = 0;
    if (ReadFully(report.Read(), &error, sizeof error) == sizeof error) {
        WaitFor(child);
        RaiseFileError(error, program);
    }

    ProgramRun run;
    OutputReader reader(output.Read(), errors.Read());
    const auto until = std::chrono::steady_clock::now() + rules.Limit;
    try {
        for (;;) {
            reader.Read(std::chrono::milliseconds(50), run);
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                run.Status = ExitStatus(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= until) {
                StopGroup(child);
                run.Stopped = true;
                break;
            }
            if (rules.WhileWaiting)
                rules.WhileWaiting();
        }
    } catch (...) {
        StopGroup(child);
        throw;
    }
    // What it wrote just before it ended; a program it left running may
    // hold the outputs open, so nothing more is waited for.
    reader.ReadWaiting(run);
    return run;
}

} // namespace OutputKelo::Impl
