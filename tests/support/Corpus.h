#pragma once

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

// The shared corpus of real Visual Basic projects, read-only. Tests that
// reformat its files copy them into a temporary folder first.
namespace TestSupport {

// SORVANE_CORPUS_DIR in the environment names another place for it, e.g.
// for a build made outside the usual folder layout.
inline std::filesystem::path CorpusFolder() {
    if (const char *folder = std::getenv("SORVANE_CORPUS_DIR"); folder && *folder)
        return folder;
    return SORVANE_CORPUS_DIR;
}

inline bool HaveCorpus() { return std::filesystem::is_directory(CorpusFolder()); }

} // namespace TestSupport

// Ends the test as skipped where the corpus is absent.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (!TestSupport::HaveCorpus())                                                                \
    GTEST_SKIP() << "no corpus at " << TestSupport::CorpusFolder().string()
