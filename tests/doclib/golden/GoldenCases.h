#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "OutputKelo/Document.h"

namespace DocLibTest {

// A small document built through the public interface only.
struct GoldenCase {
    const char *Name;
    std::function<void(OutputKelo::Document &)> Build;
    // The text a reader shows for it, one paragraph or line break per line.
    std::string Text;
    // The size of each page in points, width by height.
    std::vector<std::pair<int, int>> Pages;
    // The pages a reader adds after them for the endnotes, in a paper size of
    // its own choosing.
    int EndnotePages = 0;
};

const std::vector<GoldenCase> &GoldenCases();

// Test output names a case by its name.
inline void PrintTo(const GoldenCase &golden, std::ostream *out) { *out << golden.Name; }

} // namespace DocLibTest
