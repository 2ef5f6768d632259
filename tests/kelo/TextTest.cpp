/*
 * Checks that CR LF, a lone LF and a lone CR each end one line, and a last line end adds no empty
 * line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Conversions.h"
#include "ErrorInfo.h"
#include "Numbers.h"
#include "Paths.h"
#include "TempDir.h"
#include "Text.h"

using namespace Kelo;

TEST(Text, SplitLinesAtEveryLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
}
