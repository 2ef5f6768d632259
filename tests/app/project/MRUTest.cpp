/*
 * Checks the recent-files list: Add appends while there is room, AddFile puts a path at the front,
 * and File counts from 1. Paths that differ only in letter case are one entry.
 */
#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "project/MRU.h"

using Sorvane::MRU;

TEST(MRU, NewestFirstWithoutDuplicates) {
    MRU list;
    EXPECT_EQ(list.Count(), 0);
    for (const char *path : {"a", "b", "C:/X.svk", "d"})
        list.Add(path);
    // Takes the place of "C:/X.svk", so the count stays 4 and the new spelling leads.
    list.AddFile("c:/x.SVK");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.File(1), "c:/x.SVK");
    EXPECT_EQ(list.File(2), "a");
    EXPECT_EQ(list.File(4), "d");
    EXPECT_THROW(list.File(0), Kelo::ErrorInfo);
    EXPECT_THROW(list.File(5), Kelo::ErrorInfo);
}

TEST(MRU, FullListDropsOldest) {
    MRU list;
    for (int i = 1; i <= 300; ++i)
        list.Add("p" + std::to_string(i));
    // Add ignores paths once 255 are held, so p1 to p255 remain and p256 to p300 are not taken.
    ASSERT_EQ(list.Count(), 255);

    list.AddFile("p255");
    EXPECT_EQ(list.Count(), 255);
    EXPECT_EQ(list.File(1), "p255");
    EXPECT_EQ(list.File(255), "p254");

    list.AddFile("new");
    EXPECT_EQ(list.Count(), 255);
    EXPECT_EQ(list.File(1), "new");
    EXPECT_EQ(list.File(255), "p253");
}

TEST(MRU, AnEntryOfTheListItselfMovesToTheTop) {
    MRU list;
    for (const char *path : {"/p/a.svk", "/p/b.svk", "/p/c.svk"})
        list.Add(path);
    list.AddFile(list.File(3)); // what opening a recent project does
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.File(1), "/p/c.svk");
    EXPECT_EQ(list.File(3), "/p/b.svk");
}
