// The listing's line reader refuses a file over the size limit and says that
// its size is the reason; a file at the limit is read.

#include <filesystem>
#include <string>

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
