#pragma once

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace TestSupport {

// Stands in for the office program while it lives: an executable script in a
// temporary folder, named by OUTPUTKELO_SOFFICE. Each call records its
// arguments, one a line, in a file of its own ("call1", "call2", ...) that
// appears whole, by rename; then the script writes the error output the test
// set, and exits with the status the test set (0 unless told), ends by the
// signal the test set or, told to hang, never exits. The system has a default printer, as an lpstat
// of the stub's own says, unless the test says there is none; PRINTER and LPDEST are unset, so that
// a real office program the test runs sees no printer of ours.
class StubViewer {
public:
    StubViewer()
        : mEnv("OUTPUTKELO_SOFFICE", Program()), mPrinter("PRINTER", ScopedEnv::Unset{}),
          mPrintDestination("LPDEST", ScopedEnv::Unset{}), mOriginalPath(Env("PATH")),
          mPath("PATH", mOriginalPath) {
        const std::string dir = mDir.Path().string();
        WriteAll(Program(),
                 "#!/bin/sh\n"
                 "dir='" +
                     dir +
                     "'\n"
                     "n=1\n"
                     "while [ -e \"$dir/call$n\" ] || [ -e \"$dir/part$n\" ]; do n=$((n+1)); done\n"
                     ": > \"$dir/part$n\"\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$dir/part$n\"\n"
                     "if [ -e \"$dir/hang\" ]; then\n"
                     "  sleep 600 &\n"
                     "  echo $$ $! > \"$dir/pids\"\n"
                     "  mv \"$dir/part$n\" \"$dir/call$n\"\n"
                     "  wait\n"
                     "fi\n"
                     "mv \"$dir/part$n\" \"$dir/call$n\"\n"
                     "[ -e \"$dir/stderr\" ] && cat \"$dir/stderr\" >&2\n"
                     "[ -e \"$dir/signal\" ] && kill -$(cat \"$dir/signal\") $$\n"
                     "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n");
        std::filesystem::permissions(Program(), std::filesystem::perms::owner_all);
        Lpstat("system default destination: Stub\n");
    }
    StubViewer(const StubViewer &) = delete;
    StubViewer &operator=(const StubViewer &) = delete;

    // The script's path.
    std::string Program() const { return (mDir.Path() / "soffice-stub").string(); }
    const TempDir &Dir() const { return mDir; }

    // The exit status of the calls that follow.
    void ExitStatus(int status) { WriteAll(mDir.Path() / "status", std::to_string(status) + "\n"); }
    // What the calls that follow write to their error output.
    void ErrorOutput(const std::string &text) { WriteAll(mDir.Path() / "stderr", text); }
    // The calls that follow end by the signal given (after their error
    // output).
    void Signal(int signal) { WriteAll(mDir.Path() / "signal", std::to_string(signal)); }
    // The calls that follow start a child of their own and never exit.
    void Hang() { WriteAll(mDir.Path() / "hang", ""); }
    // The processes of the hung call: the script and its child.
    std::vector<pid_t> HungProcesses() const {
        std::stringstream pids(ReadAll(mDir.Path() / "pids"));
        std::vector<pid_t> result;
        for (pid_t pid = 0; pids >> pid;)
            result.push_back(pid);
        return result;
    }
    // Whether a process still runs (a zombie has ended).
    static bool Running(pid_t pid) {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return false;
        const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
        const auto close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
    }

    // The printing service answers "lpstat -d" as given (an lpstat of the
    // stub's own, first on PATH).
    void Lpstat(const std::string &answer, int status = 0) {
        const auto program = mDir.Path() / "bin" / "lpstat";
        WriteAll(program,
                 "#!/bin/sh\nprintf '%s' '" + answer + "'\nexit " + std::to_string(status) + "\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("PATH", ((mDir.Path() / "bin").string() + ":" + mOriginalPath).c_str(), 1);
    }
    // The system has no default printer.
    void NoPrinter() { Lpstat("no system default destination\n"); }

    // The arguments of call n (from 1), waiting up to 30 s for its record:
    // a program started without waiting records a moment later. Empty with
    // the flag false when no such call came.
    std::vector<std::string> Call(int n, bool *came = nullptr) const {
        const auto record = mDir.Path() / ("call" + std::to_string(n));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (came)
            *came = std::filesystem::exists(record);
        std::vector<std::string> args;
        std::stringstream lines(ReadAll(record));
        for (std::string line; std::getline(lines, line);)
            args.push_back(line);
        return args;
    }

    // How many calls have recorded so far.
    int Calls() const {
        int n = 0;
        while (std::filesystem::exists(mDir.Path() / ("call" + std::to_string(n + 1))))
            ++n;
        return n;
    }

private:
    static std::string Env(const char *name) {
        const char *value = std::getenv(name);
        return value ? value : "";
    }

    TempDir mDir;
    ScopedEnv mEnv;
    ScopedEnv mPrinter;
    ScopedEnv mPrintDestination;
    std::string mOriginalPath;
    ScopedEnv mPath;
};

} // namespace TestSupport
