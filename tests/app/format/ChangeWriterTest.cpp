// A new text made in blocks reaches its file only from the first block that
// differs from the old text, and then whole: the old bytes before that block
// first, then every block.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/ChangeWriter.h"

using namespace Sorvane;

TEST(ChangeWriter, WritesOnlyFromTheFirstDifference) {
    struct Case {
        const char *name;
        std::string old;
        std::vector<std::string> blocks;
        // The calls to Write after Begin; none when the text is the old one.
        std::vector<std::string> written;
    };
    const std::vector<Case> cases = {
        {"the same text", "abcdef", {"ab", "cd", "ef"}, {}},
        {"the same text in one block", "abc", {"abc"}, {}},
        {"nothing, and nothing before", "", {}, {}},
        {"empty blocks change nothing", "ab", {"", "ab", ""}, {}},
        {"a difference in the second block", "abcdef", {"ab", "cX", "ef"}, {"ab", "cX", "ef"}},
        {"a difference in the first byte", "abc", {"X", "bc"}, {"", "X", "bc"}},
        {"the old text and more", "ab", {"ab", "c"}, {"ab", "c"}},
        {"a block that runs past the old text", "ab", {"abc"}, {"", "abc"}},
        {"the old text cut short", "abcd", {"ab"}, {"ab"}},
        {"nothing where there was text", "ab", {}, {""}},
        {"text where there was none", "", {"a"}, {"", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int begun = 0;
        std::vector<std::string> written;
        ChangeWriter changes(
            c.old, [&] { ++begun; },
            [&](std::string_view block) {
                ASSERT_EQ(1, begun) << "written before it began";
                written.emplace_back(block);
            });
        std::string text;
        for (const std::string &block : c.blocks) {
            changes.Add(block);
            text += block;
        }
        EXPECT_EQ(!c.written.empty(), changes.Finish());
        EXPECT_EQ(c.written.empty() ? 0 : 1, begun);
        EXPECT_EQ(c.written, written);
        EXPECT_EQ(text.size(), changes.Size());
    }
}
