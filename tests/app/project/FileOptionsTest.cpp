/*
 * Checks what adding a path to a project's files does: the type read from the file name, the
 * members that a project or group file names and their places on disk, and the errors or notices
 * when a file can't be used. Most tests write files into a temporary folder, add one path and
 * compare the resulting tree as text. Member files have to be on disk before the project naming
 * them is added, because a member that isn't found gets no node. RecordingHooks collects the
 * notices, which tells a member left out quietly from one that is reported.
 */
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "EventLog.h"
#include "ProjectTestSupport.h"
#include "ScopedLocale.h"
#include "TreeDump.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/mdlError.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

// Members are destroyed in reverse order, so the project goes first, then the hooks, and the
// folder with its files last.
struct NodeFixture {
    TempDir Dir;
    RecordingHooks Hooks;
    std::shared_ptr<Sorvane::Project> Project = NewProject();

    // Writes a file with CR LF line ends and adds it at the top level.
    std::shared_ptr<Sorvane::FileOptions> Add(const std::string &name,
                                              const std::string &text = "") {
        WriteAll(Dir / name, text);
        return Project->Files().Add(Dir / name);
    }
    // The base folder shows as "@", so expected trees hold wherever the temporary folder lies. A
    // line reads path|type|type name|key, indented by depth.
    std::string Dump() const { return DumpTree(Project->Files(), Dir.Path().string()); }
};

} // namespace

TEST(FileOptions, TypeFromTheLastFourCharacters) {
    struct Case {
        const char *Path;
        std::int32_t Type;
        const char *Name;
    };
    // The dot counts among the four characters and letter case does not: "P.VBP" is type 1, while
    // "frm", with three characters, is 9. "ab" checks that a name shorter than four is handled
    // too.
    const Case cases[] = {
        {"g.vbg", 0, "Project Group"}, {"P.VBP", 1, "Project"},       {"f.Frm", 2, "Form"},
        {"m.bas", 3, "Code"},          {"c.cls", 4, "Class"},         {"u.ctl", 5, "Control"},
        {"d.dob", 6, "Document"},      {"p.pag", 7, "Property Page"}, {"x.dsr", 8, "Designer"},
        {"n.txt", 9, "Other"},         {"NOEXT", 9, "Other"},         {"ab", 9, "Other"},
        {"a.frx", 9, "Other"},         {"frm", 9, "Other"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Sorvane::FileTypeOf(c.Path), c.Type);
        EXPECT_EQ(Sorvane::FileTypeNameOf(c.Type), c.Name);
    }
    EXPECT_EQ(Sorvane::FileTypeNameOf(10), "");
    EXPECT_EQ(Sorvane::FileTypeNameOf(-1), "");
}

TEST(FileOptions, ProjectMembersResolveLikeWindowsDid) {
    NodeFixture f;
    WriteAll(f.Dir / "Shared/Common.bas", "");
    WriteAll(f.Dir / "Abs/Far.frm", "");
    WriteAll(f.Dir / "P/Form1.frm", "");
    WriteAll(f.Dir / "P/CThing.cls", "");
    WriteAll(f.Dir / "P/Sub/Deep.bas", "");
    WriteAll(f.Dir / "P/M\xc3\xb3"
                     "dulo.bas",
             ""); // stored in UTF-8 on this disk
    const std::string absolute = f.Dir / "Abs/Far.frm";
    auto node =
        f.Add("P/P.vbp",
              "Type=Exe\r\n"
              "Form=FORM1.FRM\r\n"
              "Class=CThing; CThing.cls\r\n"
              "Module=Common; ..\\SHARED\\Common.bas\r\n"
              "Module=Deep; Sub\\Deep.bas\r\n"
              "Module=Modulo; M\xf3"
              "dulo.bas\r\n" // written on Windows
              "Form=" +
                  absolute +
                  "\r\n"
                  "Form=C:\\Src\\Far.frm\r\n"
                  "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb\r\n"
                  "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
                  "Name=\"P\"\r\n");
    ASSERT_NE(node, nullptr);
    // Keys follow the lines of the project file, places follow the file names: FORM1.FRM is named
    // first and gets F2 after the project's F1, yet stands fifth among the members. Paths keep the
    // ".." of the project file but take their letter case from the disk, so "..\SHARED" shows as
    // "../Shared".
    EXPECT_EQ(f.Dump(), "@/P/P.vbp|1|Project|F1\n"
                        "  @/P/../Shared/Common.bas|3|Code|F4\n"
                        "  @/P/CThing.cls|4|Class|F3\n"
                        "  @/P/Sub/Deep.bas|3|Code|F5\n"
                        "  @/Abs/Far.frm|2|Form|F7\n"
                        "  @/P/Form1.frm|2|Form|F2\n"
                        "  @/P/M\xc3\xb3"
                        "dulo.bas|3|Code|F6\n");
    EXPECT_TRUE(f.Hooks.Texts.empty());
}

TEST(FileOptions, AWindowsNameIsFoundInAFolderWithAccents) {
    // The folder is this machine's UTF-8, the member name Windows-1252 bytes:
    // only the name may be converted.
    NodeFixture f;
    // Bytes C3 A9 are one letter in UTF-8 but two characters in Windows-1252, so converting the
    // whole path would name a folder that isn't there.
    const std::string folder = "Proj\xc3\xa9"
                               "t";
    WriteAll(f.Dir / (folder + "/M\xc3\xb3"
                               "dulo.bas"),
             "");
    // The member is written with a small m and the file with a capital, so it takes both the
    // conversion and a search without regard to case to find it.
    auto node = f.Add(folder + "/P.vbp", "Module=Modulo; m\xf3"
                                         "dulo.bas\r\n");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Files().Count(), 1);
    EXPECT_EQ(node->Files().Items(1)->Name(), f.Dir / (folder + "/M\xc3\xb3"
                                                                "dulo.bas"));
}

// Windows wrote member names in its code page; this disk holds them in
// UTF-8. A Shift-JIS trail byte 0x5C is no folder separator.
TEST(FileOptions, MemberNamesAreReadInTheSystemCodePage) {
    struct Case {
        const char *Name;
        const char *Locale;
        std::string File;
        std::string Text;
        std::string Member;
    };
    // In the Japanese member the bytes before ".bas" are 95 5C, 5C, 83 5C: the middle 5C separates
    // folder and file, the other two are second halves of characters. Cutting at all three would
    // break both names.
    const Case cases[] = {
        {"Greek", "el_GR.UTF-8", "P.vbp", "Module=Main; \xCA\xFD\xF1\xE9\xEF.bas\r\n", "Κύριο.bas"},
        {"Japanese", "ja_JP.UTF-8", "P.vbp", "Module=M; \x95\x5C\\\x83\x5C.bas\r\n", "表/ソ.bas"},
        {"Russian group", "ru_RU.UTF-8", "G.vbg", "Project=\xCF\xF0\xEE\xE5\xEA\xF2\\P.vbp\r\n",
         "Проект/P.vbp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the project is added, since the code page used for the member names depends
        // on the locale.
        ScopedLocale locale(c.Locale);
        NodeFixture f;
        WriteAll(f.Dir / c.Member, "");
        auto node = f.Add(c.File, c.Text);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->Files().Count(), 1);
        EXPECT_EQ(node->Files().Items(1)->Name(), f.Dir / c.Member);
    }
}

TEST(FileOptions, GroupMembersAreNotTrimmedAndNamedOnce) {
    NodeFixture f;
    WriteAll(f.Dir / "P1/P1.vbp", "Module=M; m.bas\r\n");
    WriteAll(f.Dir / "P1/m.bas", "");
    WriteAll(f.Dir / "P3.vbp", "");
    // P1.vbp is named by two lines and gets one node. The blank in "Project= P3.vbp" stays part of
    // the name, so P3.vbp is not found although it exists; in a .vbp the blank after the semicolon
    // does no such harm.
    auto group = f.Add("G.vbg", "VBGROUP 5.0\r\nStartupProject=P1\\P1.vbp\r\nProject=P1\\P1.vbp\r\n"
                                "Project= P3.vbp\r\nProject=missing.vbp\r\n");
    EXPECT_EQ(f.Dump(), "@/G.vbg|0|Project Group|F1\n"
                        "  @/P1/P1.vbp|1|Project|F2\n"
                        "    @/P1/m.bas|3|Code|F3\n");
    EXPECT_TRUE(f.Hooks.Texts.empty());
}

TEST(FileOptions, CyclesEndAndTheCyclicMemberIsLeftOut) {
    TempDir dir;
    RecordingHooks hooks;
    const std::string base = CopyFixture("cycles", dir);
    // Only the member that would close the circle goes: b.vbg stays below a.vbg with its own
    // ok.vbp, but without a second a.vbg under it.
    const std::pair<const char *, const char *> cases[] = {
        {"self.vbg", "@/self.vbg|0|Project Group|F1\n"
                     "  @/ok.vbp|1|Project|F2\n"
                     "    @/m.bas|3|Code|F3\n"},
        {"a.vbg", "@/a.vbg|0|Project Group|F1\n"
                  "  @/b.vbg|0|Project Group|F2\n"
                  "    @/ok.vbp|1|Project|F3\n"
                  "      @/m.bas|3|Code|F4\n"},
        {"selfp.vbp", "@/selfp.vbp|1|Project|F1\n"
                      "  @/m.bas|3|Code|F2\n"},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        auto project = NewProject();
        ASSERT_NE(project->Files().Add(base + "/" + name), nullptr);
        EXPECT_EQ(DumpTree(project->Files(), base), expected);
    }
    // The same file under another spelling is still the same file.
    auto project = NewProject();
    // From the folder sub, "..\SUB\.\loop.vbg" leads back to loop.vbg itself once the dots are
    // resolved and letter case is ignored. That member is dropped and ok.vbp is the one that
    // remains.
    WriteAll(dir / "cycles/sub/loop.vbg", "Project=..\\SUB\\.\\loop.vbg\r\nProject=..\\ok.vbp\r\n");
    ASSERT_NE(project->Files().Add(base + "/sub/loop.vbg"), nullptr);
    EXPECT_EQ(project->Files().Items(1)->Files().Count(), 1);
}

TEST(FileOptions, SizeLimit) {
    NodeFixture f;
    const std::string limit(Sorvane::MaxFileSize, 'x');
    EXPECT_NE(f.Add("AtLimit.bas", limit), nullptr);

    Kelo::ErrorInfo error = ErrorOf([&] { f.Add("Over.bas", limit + "x"); });
    EXPECT_EQ(error.Number, Sorvane::errNotModule);
    EXPECT_EQ(error.Description,
              "The file " + (f.Dir / "Over.bas") +
                  " is larger than the 1,048,576-byte limit; it is not added to the project.");
    // Groups and projects too, whatever they hold.
    EXPECT_EQ(ErrorNumberOf([&] { f.Add("Over.vbp", limit + "\r\n"); }), Sorvane::errNotModule);
    // The refused files left no node behind; AtLimit.bas, of exactly MaxFileSize bytes, is the
    // one.
    EXPECT_EQ(f.Project->Files().Count(), 1);

    // A member over the limit is left out of its project, which opens with
    // the rest; one notice names it.
    WriteAll(f.Dir / "big/Big.frm", limit + "x");
    WriteAll(f.Dir / "big/Small.bas", "");
    f.Hooks.Texts.clear();
    const auto project = f.Add("big/P.vbp", "Module=S; Small.bas\r\nForm=Big.frm\r\n");
    ASSERT_NE(project, nullptr);
    // Small.bas has F5 although just AtLimit.bas and P.vbp got nodes before it: the two refused
    // adds leave gaps in the numbering.
    EXPECT_EQ(DumpTree(project->Files(), f.Dir.Path().string()), "@/big/Small.bas|3|Code|F5\n");
    EXPECT_EQ(f.Hooks.Texts,
              std::vector<std::string>{(f.Dir / "big/Big.frm") +
                                       " is larger than the 1,048,576-byte limit.\n\nThe file "
                                       "was left out of this project; the file itself is "
                                       "unchanged."});
}

TEST(FileOptions, AnUnreadableProjectIsError102WithItsCause) {
    NodeFixture f;
    WriteAll(f.Dir / "Locked.vbp", "Module=M; m.bas\r\n");
    fs::permissions(f.Dir / "Locked.vbp", fs::perms::none);
    // Root may read a file without any permission bits, and then there is no error to check.
    if (::access((f.Dir / "Locked.vbp").c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads every file";
    // Called on the project directly, because f.Add would first write to the file that is locked
    // here.
    const Kelo::ErrorInfo error = ErrorOf([&] { f.Project->Files().Add(f.Dir / "Locked.vbp"); });
    EXPECT_EQ(error.Number, Sorvane::errOpenFailed);
    EXPECT_EQ(error.Description, "Couldn't open file " + (f.Dir / "Locked.vbp") +
                                     ".  Reported error: Permission denied");
}

TEST(FileOptions, TheCauseOfError102ReachesTheEventLog) {
    IsolatedSettings settings;
    NodeFixture f;
    // A file every user may open but nobody can read from its start.
    fs::create_symlink("/proc/self/mem", f.Dir / "Mem.vbp");
    const Kelo::ErrorInfo error = ErrorOf([&] { f.Project->Files().Add(f.Dir / "Mem.vbp"); });
    ASSERT_EQ(error.Number, Sorvane::errOpenFailed);
    Sorvane::ShowError(error);
    const std::string log = ReadAll(Kelo::EventLogPath());
    // This finds the first entry of the log, which has to be the cause. Had error 102 been logged
    // alone, both searches would stop at the same place and the comparison below would fail.
    const std::size_t cause = log.find("Number: ");
    ASSERT_NE(cause, std::string::npos);
    const std::size_t opened = log.find("Number: X102");
    EXPECT_NE(opened, std::string::npos);
    EXPECT_LT(cause, opened) << log;
    // Logged once: a later error display does not log it again.
    Sorvane::ShowError(ErrorOf([] { Sorvane::RaiseError(53); }));
    // The search starts at the entry for 102, past the first logging of the cause, and looks for
    // the cause's first 40 characters; a match would mean it was logged again.
    EXPECT_EQ(ReadAll(Kelo::EventLogPath()).find(log.substr(cause, 40), opened), std::string::npos)
        << ReadAll(Kelo::EventLogPath());
}

TEST(FileOptions, PrintCodeOnlyMarksOnlyARealChange) {
    NodeFixture f;
    auto node = f.Add("m.bas");
    // Made after the add, so the count holds just the two calls below; the second sets the value
    // already there and must not count.
    ChangeCounter changes(*f.Project);
    node->PrintCodeOnly(true);
    node->PrintCodeOnly(true);
    EXPECT_TRUE(node->PrintCodeOnly());
    EXPECT_EQ(changes.Count(), 1);
}
