// The listing's line reader refuses a file over the size limit and says that
// its size is the reason; a file at the limit is read.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "TempDir.h"
#include "print/SourceLineReader.h"
#include "services/SizeLimit.h"
#include "services/mdlError.h"

using namespace Sorvane;

TEST(SourceLineReader, AModuleOverTheSizeLimitIsRefusedForItsSize) {
    TestSupport::TempDir dir;
    const std::string big = dir / "Big.bas";
    const std::string first = "x = 1\r\n";
    TestSupport::WriteAll(big, first + std::string(MaxFileSize + 1 - first.size(), ' '));
    try {
        SourceLineReader reader(big);
        FAIL() << "a file over the limit was read";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(errNotModule, error.Number);
        EXPECT_EQ("The file " + big +
                      " is larger than the 1,048,576-byte limit; it is left out of the listing.",
                  error.Description);
    }

    std::filesystem::resize_file(big, MaxFileSize);
    SourceLineReader reader(big);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ("x = 1", line);
}

namespace {

std::vector<std::string> ReadLines(const std::string &path) {
    SourceLineReader reader(path);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// The file is read in blocks: lines, and runs of CRs before an LF, read the
// same wherever a block ends among them.
TEST(SourceLineReader, LinesReadTheSameWhereverABlockEnds) {
    TestSupport::TempDir dir;
    const std::string tail = "ab\r\ncd\re\n\r\r\nf\r\r\r\ng\r";
    const std::string path = dir / "Module.bas";
    TestSupport::WriteAll(path, "x\r\n" + tail);
    std::vector<std::string> expected = ReadLines(path);
    ASSERT_EQ(expected.front(), "x");
    for (std::size_t first = 64 * 1024 - 24; first <= 64 * 1024 + 2; ++first) {
        SCOPED_TRACE(first);
        TestSupport::WriteAll(path, std::string(first, 'x') + "\r\n" + tail);
        expected.front() = std::string(first, 'x');
        EXPECT_EQ(ReadLines(path), expected);
    }
    TestSupport::WriteAll(path, std::string(64 * 1024 + 5, 'x') + std::string(1, '\0'));
    try {
        ReadLines(path);
        FAIL() << "a NUL byte was read as text";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(errNulSource, error.Number);
    }
}
