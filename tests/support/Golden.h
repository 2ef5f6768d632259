#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace TestSupport {

// The golden files of a test target: the folder its build names in
// SORVANE_GOLDEN_DIR, one "<name>.rtf" per case.
inline std::filesystem::path GoldenPath(const std::string &name) {
    return std::filesystem::path(SORVANE_GOLDEN_DIR) / (name + ".rtf");
}

inline std::vector<std::string> SplitCrLf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Compares the bytes with the golden file of that name. With
// OUTPUTKELO_UPDATE_GOLDEN=1 the file is written instead: regenerating is a
// deliberate act whose diff gets reviewed. A mismatch shows the first line
// that differs with its neighbours.
inline ::testing::AssertionResult MatchesGolden(const std::string &name,
                                                const std::string &actual) {
    std::filesystem::path path = GoldenPath(name);
    const char *update = std::getenv("OUTPUTKELO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        WriteAll(path, actual);
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure()
               << path << " is missing; run with OUTPUTKELO_UPDATE_GOLDEN=1 to write it";
    std::string expected = ReadAll(path);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    std::vector<std::string> want = SplitCrLf(expected);
    std::vector<std::string> got = SplitCrLf(actual);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    auto failure = ::testing::AssertionFailure();
    failure << name << ".rtf differs from line " << line + 1 << " (" << expected.size()
            << " bytes expected, " << actual.size() << " written)\n";
    std::size_t from = line >= 2 ? line - 2 : 0;
    for (std::size_t k = from; k < line + 3; ++k) {
        if (k < want.size())
            failure << "  expected " << k + 1 << ": " << want[k] << "\n";
        if (k < got.size())
            failure << "  written  " << k + 1 << ": " << got[k] << "\n";
    }
    return failure;
}

} // namespace TestSupport
