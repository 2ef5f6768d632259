#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"

// Running the readers the end-to-end tests hand their files to: LibreOffice,
// pdftotext, pdfinfo, pandoc.
namespace TestSupport {

inline bool OnPath(const std::string &program) {
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() &&
            ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

inline std::string Quoted(const std::string &text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command and returns what it printed; a failure fails the test.
inline std::string Shell(const std::string &command) {
    std::string output;
    std::FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

// The command line of a LibreOffice run with a profile of its own, which keeps
// the run apart from any office the user has open; the time limit keeps a
// hung conversion from stalling the suite.
inline std::string Office(const TempDir &dir) {
    return "timeout 300 soffice " +
           Quoted("-env:UserInstallation=file://" + dir.Path().string() + "/profile") +
           " --headless --invisible --norestore --nologo --nolockcheck";
}

} // namespace TestSupport
