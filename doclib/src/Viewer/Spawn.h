#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace OutputKelo::Impl {

// The path of a program: a name with a "/" as it is, any other name looked up
// in the folders of PATH; empty when it is not found there.
std::string FindProgram(const std::string &name);

// Starts the program with the arguments and does not wait for it; it is
// nobody's child, so it leaves no zombie behind. Returns its process id. A
// program that cannot be started raises the run-time error of the failed
// start (53 missing, 70 not executable or a folder).
pid_t StartDetached(const std::string &program, const std::vector<std::string> &args);

// Runs the program with the arguments and waits for it; returns its exit
// status (128 + the signal when a signal ended it). A program that cannot be
// started raises as StartDetached does.
int RunAndWait(const std::string &program, const std::vector<std::string> &args);

} // namespace OutputKelo::Impl
