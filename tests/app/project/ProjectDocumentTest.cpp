/*
 * Tests how a project document, a text file with sections, is opened into a tree of groups,
 * projects and source files and saved again. The tests write documents and Visual Basic files to a
 * temporary folder, run OpenFile or Save on a new project, and compare the tree, state, dirty
 * flag, file text and messages with what is expected. RecordingHooks collects the messages and
 * gives the answer to questions, so it lives through the calls whose messages a test checks. Later
 * tests cover size and node limits, a refused setting, and documents changed by someone else while
 * open.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FileReplacement.h"
#include "ProjectTestSupport.h"
#include "SorvaneVersion.h"
#include "TreeDump.h"
#include "format/FormatOptions.h"
#include "print/PrintOptions.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/Progress.h"
#include "services/mdlError.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

// Builds the text that replaces "@VERSION@" in the golden document, so a new version number needs
// no change to the fixture.
std::string VersionText() {
    return std::to_string(Sorvane::Version::Major) + "." + std::to_string(Sorvane::Version::Minor) +
           "." + std::to_string(Sorvane::Version::Revision);
}

// The fixture tree copied to a temporary folder, with its project document.
struct TreeFixture {
    TempDir Dir;
    RecordingHooks Hooks;
    std::string Base;
    std::string Document;

    TreeFixture() {
        Base = CopyFixture("tree", Dir);
        Document = Base + "/all.svk";
        // The template holds "@DIR@" where the folder belongs, because the temporary folder is
        // known only at run time.
        WriteAll(Document, Replace(ReadAll(Base + "/all.svk.in"), "@DIR@", Base));
    }
};

// The document "p.svk" a new project saved in a folder of its own, and the
// user's answers to the questions about it.
struct SavedNewDocument {
    TempDir Dir;
    RecordingHooks Hooks;
    // Members are initialized in the order they are declared, so Dir has to stay above Path, which
    // is built from it.
    std::string Path = Dir / "p.svk";

    SavedNewDocument() { SavedNewProject(Path); }
};

// A project document holding only the given [Files] lines.
std::string WriteDocument(const TempDir &dir, const std::string &name,
                          const std::vector<std::string> &filesLines) {
    // The caller supplies the Count line as well, which lets a test give a count that does not
    // match its entries. With no other section in the document, the options are not set by it.
    std::string text = "[Files]\r\n";
    for (const std::string &line : filesLines)
        text += line + "\r\n";
    const std::string path = dir / name;
    WriteAll(path, text);
    return path;
}

// The paths with the folder base written as "@".
std::vector<std::string> WithBaseAsAt(const std::vector<std::string> &paths,
                                      const std::string &base) {
    std::vector<std::string> named;
    for (const std::string &path : paths)
        named.push_back(Replace(path, base, "@"));
    return named;
}

// Lists the roots only, in tree order, with the temporary folder written as "@". Members of groups
// and projects do not show up here; DumpTree is used where they matter.
std::vector<std::string> TopLevelNames(Sorvane::Project &project, const std::string &base) {
    std::vector<std::string> names;
    for (const auto &node : project.Files())
        names.push_back(Replace(node->Name(), base, "@"));
    return names;
}

// Two spaces of indent stand for one level, and the fields after the path are the type's number,
// the type's name and the node's key. Siblings stand in order of file name without regard to case
// or folder, so "../Shared/Shared.bas" comes after "pp1.pag". The keys follow another order:
// form2.frm is F4 but stands seventh in P1. P2.vbp is expanded both under the group and at the
// top, with nodes of its own in each place.
const char *const ExpectedTree = "@/G.vbg|0|Project Group|F1\n"
                                 "  @/P1/P1.vbp|1|Project|F2\n"
                                 "    @/P1/A.frm|2|Form|F3\n"
                                 "    @/P1/b.bas|3|Code|F5\n"
                                 "    @/P1/c.cls|4|Class|F7\n"
                                 "    @/P1/ctl1.ctl|5|Control|F8\n"
                                 "    @/P1/de1.dsr|8|Designer|F10\n"
                                 "    @/P1/doc1.dob|6|Document|F11\n"
                                 "    @/P1/form2.frm|2|Form|F4\n"
                                 "    @/P1/pp1.pag|7|Property Page|F9\n"
                                 "    @/P1/../Shared/Shared.bas|3|Code|F6\n"
                                 "  @/P2/P2.vbp|1|Project|F12\n"
                                 "    @/P2/../Shared/Shared.bas|3|Code|F13\n"
                                 "    @/P2/z.cls|4|Class|F14\n"
                                 "@/Module9.bas|3|Code|F15\n"
                                 "@/notes.txt|9|Other|F16\n"
                                 "@/P2/P2.vbp|1|Project|F17\n"
                                 "  @/P2/../Shared/Shared.bas|3|Code|F18\n"
                                 "  @/P2/z.cls|4|Class|F19\n";

} // namespace

TEST(ProjectDocument, NewProjectSavesTheGoldenDocument) {
    TempDir dir;
    SavedNewProject(dir / "New.svk");
    const std::string golden =
        Replace(ReadAll(ProjectFixture("new-project.svk")), "@VERSION@", VersionText());
    EXPECT_EQ(ReadAll(dir / "New.svk"), golden);
}

// AllFileNames and AllFiles both leave out the group and project nodes. The first gives 15 names
// here, since the two P2 nodes both contribute Shared.bas and z.cls. The second gives 12: P2's
// Shared.bas is the file P1 already listed under another spelling, so the first spelling stays,
// and the second P2 node adds nothing.
TEST(ProjectDocument, OpenBuildsTheTreeOfGroupsProjectsAndFiles) {
    TreeFixture f;
    auto project = NewProject();
    // Attached before the open, so that it records the states announced while the document is
    // being read.
    ChangeCounter changes(*project);
    project->OpenFile(f.Document);

    EXPECT_EQ(DumpTree(project->Files(), f.Base), ExpectedTree);
    EXPECT_EQ(project->State(), Sorvane::psOpened);
    EXPECT_FALSE(project->Dirty());
    EXPECT_EQ(changes.States.back(), Sorvane::psOpened);
    // Missing members of groups and projects are left out without a word.
    EXPECT_TRUE(f.Hooks.Texts.empty());

    // Every source file, once per project that holds it.
    EXPECT_EQ(WithBaseAsAt(project->AllFileNames(), f.Base),
              (std::vector<std::string>{"@/P1/A.frm", "@/P1/b.bas", "@/P1/c.cls", "@/P1/ctl1.ctl",
                                        "@/P1/de1.dsr", "@/P1/doc1.dob", "@/P1/form2.frm",
                                        "@/P1/pp1.pag", "@/P1/../Shared/Shared.bas",
                                        "@/P2/../Shared/Shared.bas", "@/P2/z.cls", "@/Module9.bas",
                                        "@/notes.txt", "@/P2/../Shared/Shared.bas", "@/P2/z.cls"}));
    // Every source file once, however it was spelled.
    EXPECT_EQ(WithBaseAsAt(project->AllFiles(), f.Base),
              (std::vector<std::string>{"@/P1/A.frm", "@/P1/b.bas", "@/P1/c.cls", "@/P1/ctl1.ctl",
                                        "@/P1/de1.dsr", "@/P1/doc1.dob", "@/P1/form2.frm",
                                        "@/P1/pp1.pag", "@/P1/../Shared/Shared.bas", "@/P2/z.cls",
                                        "@/Module9.bas", "@/notes.txt"}));
}

TEST(ProjectDocument, LineFeedOnlyFilesGiveTheSameTree) {
    TreeFixture f;
    // The document lies under the base folder too, so it is converted along with the groups,
    // projects and modules it leads to.
    for (const auto &entry : fs::recursive_directory_iterator(f.Base))
        if (entry.is_regular_file())
            WriteAll(entry.path(), Replace(ReadAll(entry.path()), "\r\n", "\n"));
    auto project = NewProject();
    project->OpenFile(f.Document);
    EXPECT_EQ(DumpTree(project->Files(), f.Base), ExpectedTree);
}

TEST(ProjectDocument, SaveAndReopenKeepEveryOptionAndFile) {
    TreeFixture f;
    auto first = NewProject();
    first->OpenFile(f.Document);
    // The values cover several kinds of setting: flags, whole numbers, a fraction, text, a flag
    // chosen by index and the properties of nested fonts. Each has to survive being written as
    // text and read back.
    first->FormatOptions().SplitDim(true);
    first->FormatOptions().CommentsInlineColumn(50);
    first->FormatOptions().BackupPrefix("old_");
    first->FormatOptions().InsertBlankLine(13, true);
    first->PrintOptions().MarginLeft(0.75);
    first->PrintOptions().LineSpacing(2);
    first->PrintOptions().ProjectGroupSeparator(4);
    first->PrintOptions().CommentsFont().Engrave(true);
    first->PrintOptions().HeadersTopFont().Name("DejaVu Sans");
    // Changing the name sends the save to a new file, and the fixture's own document keeps its
    // text.
    first->Name(f.Base + "/copy.svk");
    first->Save();

    auto second = NewProject();
    second->OpenFile(f.Base + "/copy.svk");
    EXPECT_EQ(DumpTree(second->Files(), f.Base), ExpectedTree);
    EXPECT_EQ(second->State(), Sorvane::psOpened);
    EXPECT_FALSE(second->Dirty());
    EXPECT_TRUE(second->FormatOptions().SplitDim());
    EXPECT_EQ(second->FormatOptions().CommentsInlineColumn(), 50);
    EXPECT_EQ(second->FormatOptions().BackupPrefix(), "old_");
    EXPECT_TRUE(second->FormatOptions().InsertBlankLine(13));
    EXPECT_EQ(second->PrintOptions().MarginLeft(), 0.75);
    EXPECT_EQ(second->PrintOptions().LineSpacing(), 2);
    EXPECT_EQ(second->PrintOptions().ProjectGroupSeparator(), 4);
    EXPECT_TRUE(second->PrintOptions().CommentsFont().Engrave());
    EXPECT_EQ(second->PrintOptions().HeadersTopFont().Name(), "DejaVu Sans");

    // Saved again, the document is the same text.
    second->Name(f.Base + "/again.svk");
    second->Save();
    // Comparing the whole text also covers the settings not checked one by one above, as well as
    // the order and numbering of the file entries.
    EXPECT_EQ(ReadAll(f.Base + "/again.svk"), ReadAll(f.Base + "/copy.svk"));
}

TEST(ProjectDocument, AVanishedFileIsAnnouncedAndDroppedAtTheNextSave) {
    TreeFixture f;
    const std::string gone = f.Base + "/Gone.bas";
    // Only the second of the three entries exists on disk. The first is a missing local path and
    // the third a Windows path with backslashes, which must reach the notice unconverted.
    const std::string document =
        WriteDocument(f.Dir, "gone.svk",
                      {"Count=3", "File1 Type=Code", "File1 Name=" + gone, "File2 Type=Code",
                       "File2 Name=" + f.Base + "/Module9.bas", "File3 Type=Code",
                       "File3 Name=C:\\Src\\Old.bas"});
    auto project = NewProject();
    project->OpenFile(document);
    // One notice for the whole open; a name from Windows is announced as the
    // document has it.
    ASSERT_EQ(f.Hooks.Texts.size(), 1u);
    // Entries of the document itself: the notice says the next save drops them.
    EXPECT_EQ(f.Hooks.Texts[0], "These 2 entries of the project will be removed from the "
                                "project next time you save:\n\n" +
                                    gone + " not found\nC:\\Src\\Old.bas not found");
    EXPECT_EQ(f.Hooks.Flags[0], 64);
    EXPECT_EQ(f.Hooks.Titles[0], "Sorvane");
    EXPECT_EQ(project->Files().Count(), 1);
    // Leaving out two entries does not count as a change, although the next save will write a
    // shorter list.
    EXPECT_FALSE(project->Dirty());

    project->Save();
    const std::string text = ReadAll(document);
    // The searched text runs from the [Files] heading to the [Print] heading, so it proves that
    // nothing else is left in the section. Module9.bas was File2 and is now File1, and the count
    // has gone from 3 to 1.
    EXPECT_NE(text.find("[Files]\r\nCount=1\r\nFile1 Type=Code\r\nFile1 Name=" + f.Base +
                        "/Module9.bas\r\n[Print]"),
              std::string::npos);
}

TEST(ProjectDocument, FilesSectionEntries) {
    struct Case {
        const char *Name;
        std::vector<std::string> Lines;
        std::vector<std::string> Expected;
    };
    // In these lines "@" stands for the fixture folder and is replaced before the document is
    // written. Expected names are in file name order, not in entry order. In the case with four
    // entries only File4 is lost, because its name is empty; an odd type alone does not lose a
    // file. In the last case "File01" is not entry 1, and "File2 Types" is not a type key, so
    // File2 is kept without a type.
    const std::vector<Case> cases = {
        {"no entries", {"Count=0"}, {}},
        {"count below zero", {"Count=-5", "File1 Type=Code", "File1 Name=@/Module9.bas"}, {}},
        {"entries 1 and 3 of 3",
         {"Count=3", "File1 Type=Other", "File1 Name=@/notes.txt", "File3 Type=Code",
          "File3 Name=@/Module9.bas"},
         {"@/Module9.bas", "@/notes.txt"}},
        {"entries past the count are not read",
         {"Count=1", "File1 Type=Other", "File1 Name=@/notes.txt", "File2 Type=Code",
          "File2 Name=@/Module9.bas"},
         {"@/notes.txt"}},
        {"an entry of an unknown, empty or missing type is kept",
         {"Count=4", "File1 Type=project", "File1 Name=@/P3.vbp", "File2 Type=Nonsense",
          "File2 Name=@/Module9.bas", "File3 Type=", "File3 Name=@/notes.txt", "File4 Type=Code",
          "File4 Name="},
         {"@/Module9.bas", "@/notes.txt", "@/P3.vbp"}},
        {"the extension decides the type",
         {"Count=1", "File1 Type=Form", "File1 Name=@/P3.vbp"},
         {"@/P3.vbp"}},
        {"one path listed twice",
         {"Count=2", "File1 Type=Code", "File1 Name=@/Module9.bas", "File2 Type=Code",
          "File2 Name=@/Module9.bas"},
         {"@/Module9.bas"}},
        {"keys in any letter case",
         {"COUNT=1", "file1 type=Code", "FILE1 NAME=@/Module9.bas"},
         {"@/Module9.bas"}},
        {"entries and their keys in any order",
         {"Count=3", "File3 Name=@/Module9.bas", "File2 Type=Code", "File3 Type=Code",
          "File1 Name=@/notes.txt", "File1 Type=Other"},
         {"@/Module9.bas", "@/notes.txt"}},
        {"only a number without leading zeros counts",
         {"Count=2", "File01 Type=Code", "File01 Name=@/Module9.bas", "File2 Types=Code",
          "File2 Name=@/notes.txt"},
         {"@/notes.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy of the tree for each case, so nothing an earlier case wrote can affect the
        // result.
        TreeFixture f;
        std::vector<std::string> lines;
        for (const std::string &line : c.Lines)
            lines.push_back(Replace(line, "@", f.Base));
        auto project = NewProject();
        project->OpenFile(WriteDocument(f.Dir, "entries.svk", lines));
        EXPECT_EQ(TopLevelNames(*project, f.Base), c.Expected);
    }

    // A "Form" entry naming a project becomes a project with its members.
    TreeFixture f;
    auto project = NewProject();
    project->OpenFile(WriteDocument(
        f.Dir, "form.svk", {"Count=1", "File1 Type=Form", "File1 Name=" + f.Base + "/P3.vbp"}));
    ASSERT_EQ(project->Files().Count(), 1);
    // Items counts from 1. The type comes from the ".vbp" extension and not from the entry, and
    // only a node read as a project gets the member checked next.
    EXPECT_EQ(project->Files().Items(1)->FileType(), Sorvane::ftProject);
    EXPECT_EQ(project->Files().Items(1)->Files().Count(), 1);
}

TEST(ProjectDocument, ANameWithoutAFolderLiesBesideTheDocument) {
    TreeFixture f;
    WriteAll(f.Base + "/rel.svk",
             "[Files]\r\nCount=1\r\nFile1 Type=Code\r\nFile1 Name=Module9.bas\r\n");
    auto project = NewProject();
    project->OpenFile(f.Base + "/rel.svk");
    ASSERT_EQ(project->Files().Count(), 1);
    // The bare name is joined to the folder of the document, not to the current folder of the
    // process, and the result is expected in normal form.
    EXPECT_EQ(project->Files().Items(1)->Name(),
              fs::path(f.Base + "/Module9.bas").lexically_normal().string());
}

// The count is the largest signed 32-bit value, so looking up every number from 1 to the count
// would take far too long. The open has to work from the entries that are present, here only
// File7. Five seconds leaves plenty of room for a slow machine.
TEST(ProjectDocument, AHugeCountOpensAtOnce) {
    TreeFixture f;
    const auto start = std::chrono::steady_clock::now();
    auto project = NewProject();
    project->OpenFile(WriteDocument(
        f.Dir, "huge.svk",
        {"Count=2147483647", "File7 Type=Code", "File7 Name=" + f.Base + "/Module9.bas"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(project->Files().Count(), 1);
}

TEST(ProjectDocument, SavedEntriesAreNumberedInFileNameOrder) {
    TreeFixture f;
    auto project = NewProject();
    project->OpenFile(
        WriteDocument(f.Dir, "order.svk",
                      {"Count=9", "File5 Type=Other", "File5 Name=" + f.Base + "/notes.txt",
                       "File9 Type=Code", "File9 Name=" + f.Base + "/Module9.bas"}));
    project->Save();
    const std::string text = ReadAll(f.Dir / "order.svk");
    // File5 and File9 become File2 and File1: the gaps close, and Module9.bas goes before
    // notes.txt because of its name, although its old number was higher.
    EXPECT_NE(text.find("[Files]\r\nCount=2\r\nFile1 Type=Code\r\nFile1 Name=" + f.Base +
                        "/Module9.bas\r\nFile2 Type=Other\r\nFile2 Name=" + f.Base +
                        "/notes.txt\r\n[Print]"),
              std::string::npos);
}

TEST(ProjectDocument, BadDocumentsFailAndAreNeverInstalledHalfRead) {
    struct Case {
        const char *Name;
        std::string Text;
        std::int32_t Error;
    };
    // The binary case does contain a [Files] heading, so finding that text somewhere is not enough
    // to accept a file. The zero bytes are added as a counted string, because a plain literal
    // would end at the first of them. The literal before them is split since "E" would otherwise
    // be read as another hex digit of the escape.
    const Case cases[] = {
        {"plain text", "These are my notes.\nNothing here is a project.\n", Sorvane::errNotProject},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01") +
             std::string(3, '\0') + "[Files]\r\n",
         Sorvane::errNotProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        WriteAll(dir / "bad.svk", c.Text);
        auto project = NewProject();
        ChangeCounter changes(*project);
        // ErrorOf runs the call and returns the error it threw; its number is 0 when nothing was
        // thrown.
        const Kelo::ErrorInfo error = ErrorOf([&] { project->OpenFile(dir / "bad.svk"); });
        EXPECT_EQ(error.Number, c.Error);
        EXPECT_EQ(project->State(), Sorvane::psClosed);
        // A state announced on the way counts as well: a short psOpened before the failure would
        // tell listeners that a half-read document is ready.
        for (std::int32_t state : changes.States)
            EXPECT_EQ(state, Sorvane::psClosed);
        // The file itself is untouched.
        EXPECT_EQ(ReadAll(dir / "bad.svk"), c.Text);
    }
    TempDir dir;
    WriteAll(dir / "bad.svk", "plain text");
    auto project = NewProject();
    EXPECT_EQ(ErrorOf([&] { project->OpenFile(dir / "bad.svk"); }).Description,
              "The file '" + (dir / "bad.svk") + "' does not appear to be a Sorvane project.");
}

// What other programs leave in a document it was handed: a byte-order mark,
// a key written twice (the later one counts), an entry whose type another
// program wrote. It opens with every file, and the next save keeps them all.
TEST(ProjectDocument, ADocumentOtherProgramsWroteOpensWhole) {
    TreeFixture f;
    const std::string path = f.Dir / "edited.svk";
    // The later "Count=3" wins over "Count=1", so File2 is read. The later "file1 name" puts
    // P3.vbp in place of notes.txt, though its key is in lower case. File3 has no lines and is
    // passed over without a notice.
    WriteAll(path, "\xEF\xBB\xBF[Main]\r\nName=Sorvane\r\n[Files]\r\nCount=1\r\nCount=3\r\n"
                   "File1 Type=Code\r\nFile1 Name=" +
                       f.Base + "/notes.txt\r\nFile2 Type=Text\r\nFile2 Name=" + f.Base +
                       "/Module9.bas\r\nfile1 name=" + f.Base + "/P3.vbp\r\n");
    auto project = NewProject();
    project->OpenFile(path);
    const std::vector<std::string> expected = {"@/Module9.bas", "@/P3.vbp"};
    EXPECT_EQ(TopLevelNames(*project, f.Base), expected);
    EXPECT_TRUE(f.Hooks.Texts.empty());

    project->Save();
    const std::string saved = ReadAll(path);
    // The mark is accepted when reading but not written back.
    EXPECT_EQ(saved.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(saved.find("File1 Type=Code\r\nFile1 Name=" + f.Base + "/Module9.bas\r\n"),
              std::string::npos);
    // The document called this entry Code. The save writes the type that the extension gave it,
    // and the number that its place in name order gives.
    EXPECT_NE(saved.find("File2 Type=Project\r\nFile2 Name=" + f.Base + "/P3.vbp\r\n"),
              std::string::npos);
    auto reopened = NewProject();
    reopened->OpenFile(path);
    EXPECT_EQ(TopLevelNames(*reopened, f.Base), expected);
}

// A file of zero bytes is accepted, unlike plain text without a known section, and the options
// then have their default values.
TEST(ProjectDocument, AnEmptyDocumentIsAnEmptyProject) {
    TempDir dir;
    WriteAll(dir / "empty.svk", "");
    auto project = NewProject();
    project->OpenFile(dir / "empty.svk");
    EXPECT_EQ(project->State(), Sorvane::psOpened);
    EXPECT_EQ(project->Files().Count(), 0);
    EXPECT_EQ(project->FormatOptions().IndentSize(), 4);
}

// A member too large or unreadable, at any depth, is left out as a missing
// one is: everything else opens, and one notice says what goes at the next
// save.
TEST(ProjectDocument, MembersOverTheSizeLimitAreLeftOutWithOneNotice) {
    TreeFixture f;
    // One byte over the limit, which tests the boundary itself. Big.bas and Huge.bas are well past
    // it.
    WriteAll(f.Base + "/P1/b.bas", std::string(Sorvane::MaxFileSize + 1, 'x'));
    WriteAll(f.Base + "/Big.bas", std::string(1100000, 'x'));
    WriteAll(f.Base + "/Huge.bas", std::string(2 * Sorvane::MaxFileSize, 'x'));
    // The project names one file over the limit and one good file, and it is reached through a
    // group, so the skipped member lies two levels below the document's entry.
    WriteAll(f.Base + "/H/H.vbp", "Module=Huge; ..\\Huge.bas\r\nModule=M9; ..\\Module9.bas\r\n");
    WriteAll(f.Base + "/H/H.vbg", "Project=H.vbp\r\n");
    const std::string document =
        WriteDocument(f.Dir, "big.svk",
                      {"Count=4", "File1 Type=Code", "File1 Name=" + f.Base + "/Big.bas",
                       "File2 Type=Code", "File2 Name=" + f.Base + "/Module9.bas",
                       "File3 Type=Project Group", "File3 Name=" + f.Base + "/G.vbg",
                       "File4 Type=Project Group", "File4 Name=" + f.Base + "/H/H.vbg"});
    auto project = NewProject();
    project->OpenFile(document);
    EXPECT_EQ(project->State(), Sorvane::psOpened);
    const std::string tree = DumpTree(project->Files(), f.Base);
    EXPECT_EQ(tree.find("Big.bas"), std::string::npos);
    EXPECT_EQ(tree.find("/P1/b.bas"), std::string::npos);
    EXPECT_EQ(tree.find("Huge.bas"), std::string::npos);
    EXPECT_NE(tree.find("@/P1/A.frm"), std::string::npos);
    // The two leading spaces matter: they show that the project is still a child of its group
    // after one of its own members was left out.
    EXPECT_NE(tree.find("  @/H/H.vbp"), std::string::npos);
    EXPECT_NE(tree.find("@/Module9.bas"), std::string::npos);
    const std::string limit = " is larger than the 1,048,576-byte limit";
    // One message has two parts because the outcomes differ. Big.bas is an entry of this document,
    // so the next save drops it. The other two are named by project files, which saving the
    // document does not rewrite, so they are only reported as left out.
    EXPECT_EQ(f.Hooks.Texts,
              std::vector<std::string>{
                  f.Base + "/Big.bas" + limit +
                  ", it will be removed from the project next time you save.\n\n"
                  "These 2 files were left out of this project; the files themselves are "
                  "unchanged:\n\n" +
                  f.Base + "/P1/b.bas" + limit + "\n" + f.Base + "/H/../Huge.bas" + limit});

    // Saved, the document no longer names its own entry; the members the
    // projects name are left out again.
    project->Save();
    // Forgets the first notice, so that the comparison below sees only what the second open
    // reports.
    f.Hooks.Texts.clear();
    auto again = NewProject();
    again->OpenFile(document);
    EXPECT_EQ(again->Files().Count(), project->Files().Count());
    EXPECT_EQ(f.Hooks.Texts,
              std::vector<std::string>{
                  "These 2 files were left out of this project; the files themselves are "
                  "unchanged:\n\n" +
                  f.Base + "/P1/b.bas" + limit + "\n" + f.Base + "/H/../Huge.bas" + limit});
}

// Files that Save never wrote are not project documents, even with sections
// of their own, and are left as they are.
TEST(ProjectDocument, OnlyFilesWithTheDocumentsSectionsOpen) {
    struct Case {
        const char *Name;
        const char *File;
        std::string Text;
        bool Opens;
    };
    // Both the name and the content count. A ".vbp", ".vbg" or ".bas" file is refused even when it
    // holds a section that documents use. For other names one known section is enough, in any
    // letter case, as "[files]" shows, while an unknown one such as "[Window]" is not.
    const Case cases[] = {
        {"project with a section", "FlameTest.vbp",
         "Type=Exe\r\nModule=M; m.bas\r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n", false},
        {"project without sections", "Plain.vbp", "Type=Exe\r\nModule=M; m.bas\r\n", false},
        // Named as Visual Basic files, whatever they hold.
        {"project with a Main section", "Sample.vbp",
         "[Main]\r\nName=Sorvane\r\n[Files]\r\nCount=0\r\n", false},
        {"group with a Main section", "Sample.vbg", "[Main]\r\nName=Sorvane\r\n", false},
        {"module with a Format section", "M.bas", "[Format]\r\nIndent=1\r\n", false},
        {"other settings", "app.ini", "[Window]\nLeft=0\n", false},
        {"only a Files section", "files.svk", "[files]\r\nCount=0\r\n", true},
        {"only a Format section", "format.svk", "[Format]\r\nIndent=1\r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        WriteAll(dir / c.File, c.Text);
        // The check that takes only a path and the real open must agree, since a caller may ask
        // the first before trying the second.
        EXPECT_EQ(Sorvane::Project::IsProjectDocument(dir / c.File), c.Opens);
        auto project = NewProject();
        const Kelo::ErrorInfo error = ErrorOf([&] { project->OpenFile(dir / c.File); });
        EXPECT_EQ(error.Number, c.Opens ? 0 : Sorvane::errNotProject);
        EXPECT_EQ(project->State(), c.Opens ? Sorvane::psOpened : Sorvane::psClosed);
        // Opening must not write to the file, whether it succeeds or is refused.
        EXPECT_EQ(ReadAll(dir / c.File), c.Text);
    }
}

// Save writes a new document or over an old one; never over a file of any
// other kind, nor under the name of a Visual Basic file.
TEST(ProjectDocument, SaveReplacesNothingButAProjectDocument) {
    struct Case {
        const char *File;
        std::optional<std::string> Text; // no file when empty
        bool Saves;
    };
    const std::string main = "[Main]\r\nName=Sorvane\r\n";
    // A missing value means that no file is there, whereas the empty string is a file of zero
    // bytes, which may be replaced. "New.vbp" and "M.bas" are refused by name alone, with nothing
    // on disk to protect. "Sample.vbp" is refused even when it holds a proper [Main] section.
    const Case cases[] = {
        {"Sample.vbp", "Type=Exe\r\nModule=M; m.bas\r\n", false},
        {"Sample.vbp", main, false},
        {"Sample.vbg", "VBGROUP 5.0\r\nStartupProject=a.vbp\r\n", false},
        {"New.vbp", std::nullopt, false},
        {"M.bas", std::nullopt, false},
        {"notes.txt", "These are my notes.\n", false},
        {"app", "[Window]\nLeft=0\n", false},
        {"old.svk", main, true},
        {"empty.svk", "", true},
        {"new.svk", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.File) + (c.Text ? " holding " + *c.Text : " not there"));
        TempDir dir;
        if (c.Text)
            WriteAll(dir / c.File, *c.Text);
        auto project = NewProject();
        project->NewFile();
        // Setting the name raises no error here, even for a name that cannot be saved to; the
        // refusal comes from Save.
        project->Name(dir / c.File);
        const Kelo::ErrorInfo error = ErrorOf([&] { project->Save(); });
        if (c.Saves) {
            EXPECT_EQ(error.Number, 0) << error.Description;
            // What was written has to be recognized as a project document, or the project could
            // not be opened again.
            EXPECT_TRUE(Sorvane::Project::IsProjectDocument(dir / c.File));
            continue;
        }
        EXPECT_EQ(error.Number, Sorvane::errNotProject);
        EXPECT_NE(error.Description.find("does not appear to be a Sorvane project"),
                  std::string::npos)
            << error.Description;
        // After a refusal the project is still a new, unsaved one, so it can be given another name
        // and saved.
        EXPECT_EQ(project->State(), Sorvane::psNew);
        if (c.Text)
            EXPECT_EQ(ReadAll(dir / c.File), *c.Text);
        else
            EXPECT_FALSE(fs::exists(dir / c.File));
    }
}

// A document of many entries, half of them gone, opens with one notice that
// names the first few and counts the rest. (bench_DoFormat times 100,000.)
TEST(ProjectDocument, ManyMissingFilesGiveOneNotice) {
    TempDir dir;
    RecordingHooks hooks;
    constexpr int Entries = 2000;
    std::vector<std::string> lines = {"Count=" + std::to_string(Entries)};
    for (int i = 1; i <= Entries; ++i) {
        // Adding 100000 gives all the names the same length, so name order equals number order and
        // m100001.bas is the first missing file.
        const std::string name = dir / ("m" + std::to_string(100000 + i) + ".bas");
        // Even numbers exist as empty files and odd ones do not, which leaves 1,000 present and
        // 1,000 missing.
        if (i % 2 == 0)
            WriteAll(name, "");
        lines.push_back("File" + std::to_string(i) + " Type=Code");
        lines.push_back("File" + std::to_string(i) + " Name=" + name);
    }
    const std::string document = WriteDocument(dir, "many.svk", lines);
    auto project = NewProject();
    project->OpenFile(document);
    EXPECT_EQ(project->Files().Count(), Entries / 2);
    ASSERT_EQ(hooks.Texts.size(), 1u);
    const std::string &notice = hooks.Texts[0];
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the notice begins with the text.
    EXPECT_EQ(notice.rfind("These 1,000 entries of the project will be removed from the "
                           "project next time you save:\n\n" +
                               (dir / "m100001.bas") + " not found\n",
                           0),
              0u);
    // Ten of the 1,000 missing files are named, which leaves 990 to be counted.
    EXPECT_NE(notice.find("\n... and 990 more."), std::string::npos);
}

namespace {

// The nodes of a tree, all levels.
std::size_t CountNodes(const Sorvane::Files &files) {
    std::size_t count = 0;
    // Each node counts as one plus everything below it, and the recursion ends at nodes without
    // children. A group with one project of two modules gives 4.
    for (const auto &node : files)
        count += 1 + CountNodes(node->Files());
    return count;
}

} // namespace

TEST(ProjectDocument, AGroupOrProjectReachedAgainIsReadOnce) {
    TempDir dir;
    RecordingHooks hooks;
    WriteAll(dir / "m.bas", "x = 1\r\n");
    WriteAll(dir / "P.vbp", "Module=m; m.bas\r\n");
    WriteAll(dir / "A.vbg", "Project=P.vbp\r\n");
    // The same project under another spelling, so comparing the text of the two paths would not
    // show that it was already read.
    WriteAll(dir / "B.vbg", "Project=./P.vbp\r\n");
    WriteAll(dir / "Top.vbg", "Project=A.vbg\r\nProject=B.vbg\r\n");
    auto project = NewProject();
    project->OpenFile(
        WriteDocument(dir, "one.svk",
                      {"Count=1", "File1 Type=Project Group", "File1 Name=" + (dir / "Top.vbg")}));
    const auto &top = *project->Files().Items(1);
    ASSERT_EQ(top.Files().Count(), 2);
    EXPECT_EQ(top.Files().Items(1)->Files().Items(1)->Files().Count(), 1) << "read under A";
    // The second node stays in the tree, so group B still shows its project, but its members are
    // not read again.
    EXPECT_EQ(top.Files().Items(2)->Files().Items(1)->Files().Count(), 0) << "not again under B";
    EXPECT_EQ(project->AllFiles(), std::vector<std::string>{dir / "m.bas"});
}

// Sixty groups in three levels, each listing every group of the next level
// (the last level the first): every path through them is a different tree.
TEST(ProjectDocument, GroupsThatListEachOtherStayLinear) {
    TempDir dir;
    RecordingHooks hooks;
    constexpr int Levels = 3, PerLevel = 20;
    auto name = [](int level, int index) {
        return "G" + std::to_string(level) + "_" + std::to_string(index) + ".vbg";
    };
    for (int level = 0; level < Levels; ++level)
        for (int index = 0; index < PerLevel; ++index) {
            std::string text;
            // The remainder makes the last level list the first one again, so the groups form a
            // cycle. A reader that followed every listing would never finish.
            for (int next = 0; next < PerLevel; ++next)
                text += "Project=" + name((level + 1) % Levels, next) + "\r\n";
            WriteAll(dir / name(level, index), text);
        }
    std::vector<std::string> lines = {"Count=" + std::to_string(PerLevel)};
    for (int index = 0; index < PerLevel; ++index) {
        lines.push_back("File" + std::to_string(index + 1) + " Type=Project Group");
        lines.push_back("File" + std::to_string(index + 1) + " Name=" + (dir / name(0, index)));
    }
    auto project = NewProject();
    // With each of the 60 groups read once below a top-level group, and 20 members in each, that
    // group has at most 1,200 nodes below it. The 20 top-level groups together stay within 20 *
    // 1,201 = 24,020 nodes.
    project->OpenFile(WriteDocument(dir, "groups.svk", lines));
    // Below each top-level group, each of the sixty is read once.
    EXPECT_LE(CountNodes(project->Files()),
              static_cast<std::size_t>(PerLevel * (1 + Levels * PerLevel * PerLevel)));
    EXPECT_EQ(project->State(), Sorvane::psOpened);
}

TEST(ProjectDocument, ATreePastItsLimitStopsTheOpenAndNothingStaysOpen) {
    TempDir dir;
    RecordingHooks hooks;
    // 1,000 projects of the same 100 modules: 101,000 nodes. The names are
    // written from the last so that each goes in at the front of its level.
    constexpr int Projects = 1000, Modules = 100;
    std::string text;
    // The test lowers the counter before the body uses it, so the body sees 99 down to 0 and the
    // names run from m1099 to m1000. The projects share these 100 files, which keeps the number of
    // files on disk far below the number of nodes.
    for (int module = Modules; module-- > 0;) {
        WriteAll(dir / ("m" + std::to_string(1000 + module) + ".bas"), "x = 1\r\n");
        text += "Module=m; m" + std::to_string(1000 + module) + ".bas\r\n";
    }
    std::vector<std::string> lines = {"Count=" + std::to_string(Projects)};
    for (int index = Projects; index > 0; --index) {
        const std::string name = dir / ("P" + std::to_string(10000 + index) + ".vbp");
        WriteAll(name, text);
        lines.push_back("File" + std::to_string(index) + " Type=Project");
        lines.push_back("File" + std::to_string(index) + " Name=" + name);
    }
    auto project = NewProject();
    const Kelo::ErrorInfo error =
        ErrorOf([&] { project->OpenFile(WriteDocument(dir, "big.svk", lines)); });
    EXPECT_EQ(error.Number, Sorvane::errOpenFailed);
    // The message wraps the inner error in the name of the project that was being read when the
    // limit was passed.
    EXPECT_NE(error.Description.find(".vbp.  Reported error: Couldn't open file "),
              std::string::npos)
        << error.Description;
    EXPECT_NE(error.Description.find("more than 100000 files"), std::string::npos)
        << error.Description;
    // The nodes read before the limit was reached are thrown away, so no partial tree is left that
    // a later save could write out.
    EXPECT_EQ(project->Files().Count(), 0);
    EXPECT_FALSE(project->Dirty());
}

TEST(ProjectDocument, TheDocumentItselfIsNeverASourceToFormat) {
    TreeFixture f;
    const std::string document = f.Dir / "self.svk";
    auto project = NewProject();
    project->OpenFile(WriteDocument(f.Dir, "self.svk",
                                    {"Count=2", "File1 Type=Other", "File1 Name=" + document,
                                     "File2 Type=Code", "File2 Name=" + f.Base + "/Module9.bas"}));
    // The document stays in the tree as an entry like any other and is left out only of the list
    // of source files.
    EXPECT_EQ(project->Files().Count(), 2);
    EXPECT_EQ(project->AllFiles(), std::vector<std::string>{f.Base + "/Module9.bas"});
}

// A document from someone else asks for backups in another folder: it opens,
// the user is told, and formatting keeps the backup beside its file.
TEST(ProjectDocument, ABackupPrefixNamingAnotherFolderIsNotTaken) {
    TempDir dir;
    RecordingHooks hooks;
    const std::string source = dir / "proj/Module1.bas";
    const std::string other = dir / "other/Module1.bas";
    const std::string original = "Sub A()\r\nx = 1\r\nEnd Sub\r\n";
    WriteAll(source, original);
    WriteAll(other, "the other folder's own module\r\n");
    const std::string document = dir / "proj/proj.svk";
    // Joined to the module's name and taken from its folder, the prefix would lead to
    // other/Module1.bas, a file that already exists. The indent size comes after it in the
    // section, to show that one refused value does not stop the reading of the rest.
    WriteAll(document, "[Files]\r\nCount=1\r\nFile1 Type=Code\r\nFile1 Name=Module1.bas\r\n"
                       "[Format]\r\nBackup Prefix=../other/\r\nIndent Size=2\r\n");
    auto project = NewProject();
    project->OpenFile(document);
    ASSERT_EQ(hooks.Texts.size(), 1u);
    EXPECT_NE(hooks.Texts[0].find("\"../other/\" was refused"), std::string::npos);
    EXPECT_EQ(project->Files().Count(), 1);
    EXPECT_EQ(project->FormatOptions().IndentSize(), 2);
    // The prefix in use now differs from the one in the document, but that alone does not mark the
    // project as changed.
    EXPECT_FALSE(project->Dirty());

    Sorvane::Progress progress;
    project->RunFormat(source, "", progress);
    EXPECT_EQ(ReadAll(source), "Sub A()\r\n  x = 1\r\nEnd Sub\r\n");
    // The backup holds the text from before formatting, under a name made without the refused
    // prefix.
    EXPECT_EQ(ReadAll(dir / "proj/Module1bak.bas"), original);
    EXPECT_EQ(ReadAll(other), "the other folder's own module\r\n");
    // Checks for new files in the other folder as well, since unchanged text in its module would
    // not rule them out.
    EXPECT_EQ(Listing(dir.Path() / "other"), std::set<std::string>{"Module1.bas"});
}

// A document changed on disk since this project read or last wrote it (by
// another program, in place or by a rename, or saved by a second window) is
// replaced only when the user says Yes; No, the default, writes nothing.
TEST(ProjectDocument, SaveAsksBeforeWritingOverAnotherProgramsChange) {
    const std::string other = "[Main]\r\nName=Sorvane\r\n[Files]\r\nCount=0\r\n; another's\r\n";
    const struct {
        const char *How;
        std::function<void(const std::string &)> Change;
    } changes[] = {
        {"in place",
         [&](const std::string &path) {
             std::ofstream out(path, std::ios::binary | std::ios::app);
             out << "; another's\r\n";
         }},
        {"in place with the same size and its time put back",
         [&](const std::string &path) {
             // Replaces a single byte and restores the write time, so neither the size nor that
             // time gives the change away. Save has to notice it by some other means.
             const auto time = fs::last_write_time(path);
             std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(1);
             out << 'm';
             // The file has to be closed first: closing writes out the buffered byte, which would
             // set a new write time after the old one was put back.
             out.close();
             fs::last_write_time(path, time);
         }},
        {"by a rename",
         [&](const std::string &path) {
             // Puts a different file under the same name, where the other cases, apart from the
             // second window, write into the existing one.
             WriteAll(path + ".new", other);
             fs::rename(path + ".new", path);
         }},
        {"by a second window",
         [&](const std::string &path) {
             auto second = NewProject();
             second->OpenFile(path);
             second->FormatOptions().IndentSize(7);
             second->Save();
         }},
    };
    for (const auto &change : changes) {
        for (const int answer : {Sorvane::vbNo, Sorvane::vbYes}) {
            SCOPED_TRACE(std::string(change.How) + (answer == Sorvane::vbYes ? ", Yes" : ", No"));
            SavedNewDocument saved;
            auto project = NewProject();
            project->OpenFile(saved.Path);
            // Saved again unchanged on disk: no question.
            project->Save();
            // After its own save the project must remember the new state of the file; otherwise it
            // would take its own writing for somebody else's change.
            EXPECT_TRUE(saved.Hooks.Texts.empty());

            change.Change(saved.Path);
            const std::string changed = ReadAll(saved.Path);
            // Leaves something to save, so that No can be seen to keep the project dirty. The
            // value differs from the 7 of the second window, so a save after Yes must change the
            // text.
            project->FormatOptions().IndentSize(3);
            saved.Hooks.Answer = answer;
            const Kelo::ErrorInfo error = ErrorOf([&] { project->Save(); });
            ASSERT_EQ(1u, saved.Hooks.Texts.size());
            EXPECT_NE(std::string::npos,
                      saved.Hooks.Texts[0].find("p.svk has been changed by another"))
                << saved.Hooks.Texts[0];
            // The flags combine several choices in one number, and each is checked through its own
            // mask: the lowest three bits hold the set of buttons.
            EXPECT_EQ(Sorvane::vbYesNo, saved.Hooks.Flags[0] & 7);
            EXPECT_EQ(Sorvane::vbQuestion, saved.Hooks.Flags[0] & Sorvane::vbIconMask);
            EXPECT_EQ(Sorvane::vbDefaultButton2,
                      saved.Hooks.Flags[0] & Sorvane::vbDefaultButtonMask);
            if (answer == Sorvane::vbNo) {
                // Answering No ends in an error and not in a quiet return, so the caller can tell
                // that nothing was saved.
                EXPECT_EQ(Kelo::errOperationAborted, error.Number);
                EXPECT_EQ(changed, ReadAll(saved.Path));
                EXPECT_TRUE(project->Dirty());
            } else {
                EXPECT_EQ(0, error.Number) << error.Description;
                EXPECT_NE(changed, ReadAll(saved.Path));
                EXPECT_FALSE(project->Dirty());
            }
        }
    }
}

// Two windows save the same document at the same moment: the one that comes
// second finds it held by the first and asks; No leaves the first one's save
// whole.
TEST(ProjectDocument, TheSecondOfTwoSavesAtOnceAsks) {
    SavedNewDocument saved;
    auto first = NewProject();
    first->OpenFile(saved.Path);
    first->FormatOptions().IndentSize(3);
    auto second = NewProject();
    second->OpenFile(saved.Path);
    second->FormatOptions().IndentSize(7);

    saved.Hooks.Answer = Sorvane::vbNo;
    bool started = false;
    Kelo::ErrorInfo secondError;
    // The second save starts while the first is writing its new file.
    Kelo::SetFileOperationHook([&] {
        // The hook also runs for file operations that follow, including those of the save it
        // starts itself. The exchange lets only the first call through; without it the hook would
        // start the second save over and over.
        if (std::exchange(started, true))
            return;
        // The error is caught inside the hook; if it got out, it would pass through the first save
        // and could make that one fail.
        secondError = ErrorOf([&] { second->Save(); });
    });
    const Kelo::ErrorInfo firstError = ErrorOf([&] { first->Save(); });
    // Removed before the checks, because the hook refers to local variables and a failed ASSERT
    // leaves the test at once.
    Kelo::SetFileOperationHook({});

    EXPECT_EQ(0, firstError.Number) << firstError.Description;
    // If the hook had never run, there would have been no second save and the checks below would
    // mean nothing.
    ASSERT_TRUE(started);
    EXPECT_EQ(Kelo::errOperationAborted, secondError.Number);
    ASSERT_EQ(1u, saved.Hooks.Texts.size());
    EXPECT_NE(std::string::npos, saved.Hooks.Texts[0].find("p.svk has been changed by another"));
    // The file holds the first window's value, and the 7 of the second window exists only in its
    // project, which is therefore still dirty.
    EXPECT_NE(std::string::npos, ReadAll(saved.Path).find("Indent Size=3\r\n"));
    EXPECT_TRUE(second->Dirty());
    EXPECT_FALSE(first->Dirty());
}
