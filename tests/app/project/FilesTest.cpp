/*
 * Checks the collection that holds the files of one level of a project: its order, its look-ups by
 * position, path and key, and what adding and removing report. Positions start at 1 and follow the
 * sorted order, so they shift as files come and go, while a key is given when a node is made and
 * stays with it. Key look-ups on the top collection also reach the levels below. A ChangeCounter
 * is created after the set-up steps, so that it counts the tested calls alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "TreeDump.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"

using namespace TestSupport;

namespace {

struct FilesFixture {
    TempDir Dir;
    RecordingHooks Hooks;
    std::shared_ptr<Sorvane::Project> Project = NewProject();
    // Copies the fixture into Dir, so it must stay declared after Dir: members are initialized in
    // the order of their declaration.
    std::string Base = CopyFixture("tree", Dir);
};

} // namespace

TEST(Files, KeepsFileNameOrderWithoutRegardToCase) {
    FilesFixture f;
    WriteAll(f.Dir / "x/b.frm", "");
    WriteAll(f.Dir / "y/A.bas", "");
    WriteAll(f.Dir / "c.cls", "");
    WriteAll(f.Dir / "z/B.frm", "");
    auto &files = f.Project->Files();
    // Sorting by whole path would put c.cls first and x/b.frm before y/A.bas; the expected order
    // shows that the folder plays no part.
    for (const char *name : {"x/b.frm", "y/A.bas", "c.cls", "z/B.frm"})
        ASSERT_NE(files.Add(f.Dir / name), nullptr);
    std::vector<std::string> names;
    for (const auto &node : files)
        names.push_back(Replace(node->Name(), f.Dir.Path().string() + "/", ""));
    // Equal names in two folders stand side by side, the later one first.
    EXPECT_EQ(names, (std::vector<std::string>{"y/A.bas", "z/B.frm", "x/b.frm", "c.cls"}));
}

TEST(Files, FilesAddedInAnyOrderTakeTheirPlacesAndKeepTheirKeys) {
    FilesFixture f;
    // Added in this order: the keys follow it, the level sorts by file name.
    const std::vector<std::string> added = {"b/M.bas", "a/m.bas", "z.cls",  "c/M.bas",
                                            "k.frm",   "A.bas",   "x/K.FRM"};
    for (const std::string &name : added)
        WriteAll(f.Dir / name, "");
    auto &files = f.Project->Files();
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto &node : files)
            names.push_back(Replace(node->Name(), f.Dir.Path().string() + "/", "") + " " +
                            node->Key());
        return names;
    };
    // Four files, a look, then three more: reading the level must not fix its order, as A.bas
    // still has to move to the front afterwards.
    for (std::size_t i = 0; i < 4; ++i)
        ASSERT_NE(files.Add(f.Dir / added[i]), nullptr);
    // A look in the middle sees the order so far.
    EXPECT_EQ(files.Items(1)->Name(), f.Dir / "c/M.bas");
    for (std::size_t i = 4; i < added.size(); ++i)
        ASSERT_NE(files.Add(f.Dir / added[i]), nullptr);
    EXPECT_EQ(files.Count(), 7);
    // The three files named m.bas in either case stand newest first: F4, F2, F1. Likewise K.FRM
    // with F7 comes before k.frm with F5.
    EXPECT_EQ(shown(), (std::vector<std::string>{"A.bas F6", "x/K.FRM F7", "k.frm F5", "c/M.bas F4",
                                                 "a/m.bas F2", "b/M.bas F1", "z.cls F3"}));
    // Removing by position counts the nodes as they are shown.
    WriteAll(f.Dir / "b.bas", "");
    ASSERT_NE(files.Add(f.Dir / "b.bas"), nullptr);
    // b.bas was added last but sorts second, after A.bas, so removing position 2 takes it away and
    // the former list returns.
    files.Remove(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A.bas F6", "x/K.FRM F7", "k.frm F5", "c/M.bas F4",
                                                 "a/m.bas F2", "b/M.bas F1", "z.cls F3"}));
}

TEST(Files, AddingAPresentOrMissingPathChangesNothing) {
    FilesFixture f;
    auto &files = f.Project->Files();
    WriteAll(f.Dir / "A.bas", "");
    auto node = files.Add(f.Dir / "A.bas");
    ChangeCounter changes(*f.Project);
    // A path already present gives back its node without a notice; the missing one gives null and
    // the single notice checked below.
    EXPECT_EQ(files.Add(f.Dir / "A.bas"), node);
    EXPECT_EQ(files.Add(f.Dir / "missing.bas"), nullptr);
    EXPECT_EQ(files.Count(), 1);
    EXPECT_EQ(changes.Count(), 0);
    ASSERT_EQ(f.Hooks.Texts.size(), 1u);
    EXPECT_EQ(f.Hooks.Texts[0], (f.Dir / "missing.bas") +
                                    " not found.\n\nThe file was left out of this project; the "
                                    "file itself is unchanged.");
    // The next key shows that no node was made for either.
    EXPECT_EQ(node->Key(), "F1");
    EXPECT_EQ(f.Project->GetFileKey(), "F2");
}

TEST(Files, ExistsIgnoresCaseByNameDoesNot) {
    FilesFixture f;
    auto &files = f.Project->Files();
    auto node = files.Add(f.Base + "/Module9.bas");
    const std::string other = f.Base + "/MODULE9.BAS";
    EXPECT_TRUE(files.Exists(other));
    // A path that Exists accepts can still give null here, so a true from Exists is no promise
    // that ByName finds a node.
    EXPECT_EQ(files.ByName(other), nullptr);
    EXPECT_EQ(files.ByName(f.Base + "/Module9.bas"), node);
}

TEST(Files, RemoveByKeyFindsANodeAtAnyDepth) {
    FilesFixture f;
    auto &files = f.Project->Files();
    auto group = files.Add(f.Base + "/G.vbg");
    const auto p1 = group->Files().Items(1);
    const auto form = p1->Files().ByName(f.Base + "/P1/A.frm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(files.HasKey(form->Key()));
    EXPECT_EQ(form->Parent(), p1);
    // A collection's parent is the node that owns it, here p1 itself, whereas a node's parent is
    // the node one level up; at the top that is null.
    EXPECT_EQ(p1->Files().Parent(), p1);
    EXPECT_EQ(p1->Parent(), group);
    EXPECT_EQ(group->Parent(), nullptr);

    f.Project->NewFile();
    group = files.Add(f.Base + "/G.vbg");
    const auto again = group->Files().Items(1)->Files().Items(1);
    ChangeCounter changes(*f.Project);
    // An unknown key is answered with false and no change, unlike a wrong position or path given
    // to Remove, which raises an error.
    EXPECT_FALSE(files.RemoveByKey("F999"));
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_TRUE(files.RemoveByKey(again->Key()));
    EXPECT_FALSE(files.HasKey(again->Key()));
    // Removed (1), its level (1), the project's level (1), the group's (1).
    EXPECT_EQ(changes.Count(), 4);
    EXPECT_TRUE(f.Project->Dirty());
}

TEST(Files, PositionsAndKeysOutsideTheCollectionAreErrors) {
    FilesFixture f;
    auto &files = f.Project->Files();
    files.Add(f.Base + "/Module9.bas");
    files.Add(f.Base + "/notes.txt");
    // With two files the valid positions are 1 and 2, so 0 and 3 lie just outside on either side.
    EXPECT_EQ(ErrorNumberOf([&] { files.Items(0); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { files.Items(3); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { files.Remove(3); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { files.Remove(f.Base + "/other.bas"); }), 5);
    EXPECT_EQ(files.Count(), 2);

    // Remove by path ignores letter case, as Exists does, and takes notes.txt.
    files.Remove(f.Base + "/NOTES.TXT");
    EXPECT_EQ(files.Count(), 1);
    ChangeCounter changes(*f.Project);
    files.Clear();
    EXPECT_EQ(files.Count(), 0);
    EXPECT_EQ(changes.Count(), 1);
}
