#pragma once

#include <filesystem>

#include <gtest/gtest.h>

// The shared corpus of real Visual Basic projects, read-only. Tests that
// reformat its files copy them into a temporary folder first.
namespace TestSupport {

inline std::filesystem::path CorpusFolder() { return SORVANE_CORPUS_DIR; }

inline bool HaveCorpus() { return std::filesystem::is_directory(CorpusFolder()); }

} // namespace TestSupport

// Ends the test as skipped where the corpus is absent.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (!TestSupport::HaveCorpus())                                                                \
    GTEST_SKIP() << "no corpus at " << TestSupport::CorpusFolder().string()
