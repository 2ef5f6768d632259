#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace OutputKelo::Impl {

// The path of a program: a name with a "/" as it is, any other name looked up
// in the folders of PATH; empty when it is not found there.
std::string FindProgram(const std::string &name);

// A program started without waiting for it.
struct DetachedStart {
    pid_t ProcessId = -1;
    // How it ended within the watch, as waitpid tells it; nothing while it
    // still ran.
    std::optional<int> Ended;
};

// Starts the program with the arguments and does not wait for it beyond the
// watch given, which tells a program that ends at once (its start failed,
// or it handed the work to a copy of itself already running) from one that
// runs on; it is nobody's child, so it leaves no zombie behind. A program
// that cannot be started raises the run-time error of the failed start (53
// missing, 70 not executable or a folder).
DetachedStart StartDetached(const std::string &program, const std::vector<std::string> &args,
                            std::chrono::milliseconds watch = {});

// "exit status N" or "signal N (its name)", for a status waitpid gave.
std::string EndText(int waitStatus);

// What a program that was waited for did.
struct ProgramRun {
    int Status = -1;      // exit status; 128 + the signal when a signal ended it
    bool Stopped = false; // still running at the time limit, so stopped
    std::string Output;   // the start of its standard output
    std::string Errors;   // the start of its error output
};

// How a program is waited for.
struct WaitRules {
    // A program still running then is stopped, with everything it started.
    std::chrono::milliseconds Limit{120000};
    // Runs about every 50 ms while waiting; an error it raises stops the
    // program, with everything it started, and passes to the caller.
    std::function<void()> WhileWaiting;
    // "NAME=value" settings added to the program's environment.
    std::vector<std::string> Environment;
};

// Runs the program with the arguments in a process group of its own and
// waits for it under the rules; its outputs are read while it runs, so a
// talkative program never blocks, and their first 64 KiB are kept. No child
// is left behind: a stopped program is reaped. A program that cannot be
// started raises as StartDetached does.
ProgramRun RunAndWait(const std::string &program, const std::vector<std::string> &args,
                      const WaitRules &rules);

} // namespace OutputKelo::Impl
