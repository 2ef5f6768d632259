/*
 * Checks the helpers that recognise whole numbers in text, pick the larger number, and find or
 * compare parts of a text.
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

TEST(Numbers, NumbersAndText) {
    // Hexadecimal and octal numbers of at most 32 bits, as the language
    // writes them.
    for (const char *text : {"4.0", "&HAAA", "&hff&", "&O17", "&17", "&HFFFFFFFF", "&O7%"})
        EXPECT_TRUE(IsWholeNumber(text)) << text;
    // &H100000000 needs 33 bits, 3000000000 is above 2147483647, and 8 is not an octal digit.
    for (const char *text :
         {"2.5", "", "3000000000", "abc", "&H", "&O8", "&HG", "&H100000000", "&", "&H&", "&HA.5"})
        EXPECT_FALSE(IsWholeNumber(text)) << text;
    EXPECT_EQ(MaxLong(1, 2), 2);
    EXPECT_EQ(MaxLong(3, 2), 3);
    EXPECT_EQ(TextAfter("Form=F.frm", "="), "F.frm");
    EXPECT_EQ(TextAfter("abc", "="), "");
    EXPECT_TRUE(StartsWith("Print", "PR"));
    // A text shorter than its prefix is no match, while the line above shows that case is ignored.
    EXPECT_FALSE(StartsWith("P", "PR"));
    EXPECT_TRUE(StartsWith("x", ""));
}
