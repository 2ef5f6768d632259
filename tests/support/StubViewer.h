#pragma once

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace TestSupport {

// Stands in for the office program while it lives: an executable script in a
// temporary folder, named by OUTPUTKELO_SOFFICE. Each call records its
// arguments, one a line, in a file of its own ("call1", "call2", ...) that
// appears whole, by rename; then the script exits with the status the test
// set (0 unless told).
class StubViewer {
public:
    StubViewer() : mEnv("OUTPUTKELO_SOFFICE", Program()) {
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
                     "mv \"$dir/part$n\" \"$dir/call$n\"\n"
                     "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n");
        std::filesystem::permissions(Program(), std::filesystem::perms::owner_all);
    }
    StubViewer(const StubViewer &) = delete;
    StubViewer &operator=(const StubViewer &) = delete;

    // The script's path.
    std::string Program() const { return (mDir.Path() / "soffice-stub").string(); }
    const TempDir &Dir() const { return mDir; }

    // The exit status of the calls that follow.
    void ExitStatus(int status) { WriteAll(mDir.Path() / "status", std::to_string(status) + "\n"); }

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
    TempDir mDir;
    ScopedEnv mEnv;
};

} // namespace TestSupport
