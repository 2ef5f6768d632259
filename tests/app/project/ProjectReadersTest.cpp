/*
 * Checks that single-byte Greek text becomes UTF-8 under a Greek locale, while text already in
 * UTF-8 passes unchanged.
 */
#include <gtest/gtest.h>

#include "ScopedLocale.h"
#include "project/ProjectReaders.h"

TEST(CodePage, ProjectMemberNamesAreReadInTheSystemCodePage) {
    TestSupport::ScopedLocale greek("el_GR");
    EXPECT_EQ("Κύριο.bas", Sorvane::AnsiToUtf8("\xCA\xFD\xF1\xE9\xEF.bas"));
    EXPECT_EQ("Κύριο.bas", Sorvane::AnsiToUtf8("Κύριο.bas")) << "UTF-8 stays";
}
