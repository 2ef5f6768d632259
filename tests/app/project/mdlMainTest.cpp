/*
 * Checks the helpers that remove and add the project file ending, and the accessors for the
 * application-wide project, settings and recent-files objects.
 */
#include <gtest/gtest.h>

#include "project/MRU.h"
#include "project/Project.h"
#include "project/Settings.h"
#include "project/mdlMain.h"

TEST(mdlMain, StripProjectExtension) {
    // The ending is matched in lower case and only at the very end. It stays when a Visual Basic
    // ending in any case precedes it, so x.FRM.svk is kept while x.txt.svk becomes x.txt.
    const std::pair<const char *, const char *> cases[] = {
        {"/a/b.svk", "/a/b"},
        {"/a/b.SVK", "/a/b.SVK"},
        {"/a/b.txt", "/a/b.txt"},
        {".svk", ""},
        {"svk", "svk"},
        {"", ""},
        {"/a.svk/b", "/a.svk/b"},
        {"/a/x.vbp.svk", "/a/x.vbp.svk"},
        {"/a/x.FRM.svk", "/a/x.FRM.svk"},
        {"/a/x.txt.svk", "/a/x.txt"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(Sorvane::StripProjectExtension(name), expected) << name;
}

// A typed name never names the Visual Basic file it came from.
TEST(mdlMain, WithProjectExtension) {
    // The ending is appended, not swapped in, so x.vbp gives x.vbp.svk. The match is
    // case-sensitive, hence x.SVK gains a second ending.
    const std::pair<const char *, const char *> cases[] = {
        {"/a/x.vbp", "/a/x.vbp.svk"}, {"/a/x.txt", "/a/x.txt.svk"}, {"/a/x", "/a/x.svk"},
        {"/a/x.svk", "/a/x.svk"},     {"/a/x.SVK", "/a/x.SVK.svk"}, {".svk", ".svk"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(Sorvane::WithProjectExtension(name), expected) << name;
}

TEST(mdlMain, TheApplicationObjectsLiveForTheWholeRun) {
    auto first = Sorvane::GetProject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sorvane::GetProject(), first);
    EXPECT_EQ(first->State(), Sorvane::psClosed);

    auto next = std::make_shared<Sorvane::Project>();
    next->Init();
    Sorvane::SetProject(next);
    EXPECT_EQ(Sorvane::GetProject(), next);

    EXPECT_EQ(&Sorvane::GetSettings(), &Sorvane::GetSettings());
    EXPECT_EQ(&Sorvane::GetMRU(), &Sorvane::GetMRU());
    // Lets go of the project set here, so it doesn't stay behind as the shared one for later
    // tests.
    Sorvane::SetProject(nullptr);
}
