/*
 * Runs the printing of whole projects and judges it by what it leaves behind: the RTF listing, the
 * source files, the folder TEMP points at and the arguments a stub viewer received. The fixture
 * builds a three-module project and counts how often the progress run stops. Hooks called at each
 * message pump let a test watch the progress or cancel at a chosen moment. The last test starts
 * this same program again under another user id, to print from a folder that user cannot write to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ErrorInfo.h"
#include "ListingSupport.h"
#include "StubViewer.h"
#include "print/PrintOptions.h"
#include "project/Files.h"
#include "project/PrintRun.h"
#include "services/mdlError.h"

using namespace Sorvane;
using TestSupport::Replace;
namespace fs = std::filesystem;

namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string &text, const std::string &part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Keeps the captions in the order they were set, repeats included. Empty ones are dropped, so
// clearing the label leaves no entry in the lists the tests compare.
class RecordingLabel : public ProgressLabel {
public:
    void Caption(const std::string &text) override {
        if (!text.empty())
            Captions.push_back(text);
    }
    std::vector<std::string> Captions;
};

// A project App.svk of three modules, with TEMP pointing at a folder of its
// own, so that what a run leaves behind there shows.
class RunPrintTest : public ::testing::Test {
protected:
    RunPrintTest() : mTemp("TEMP", (mDir.Path() / "temp").string()) {
        fs::create_directories(mDir.Path() / "temp");
        Project = ListingSupport::NewProject();
        Project->Name(mDir / "App.svk");
        for (const char *name : {"A.bas", "B.bas", "C.bas"}) {
            std::string source = std::string("Attribute VB_Name = \"") + name +
                                 "\"\r\nOption Explicit\r\nSub Main()\r\n  x = 1\r\nEnd Sub\r\n";
            TestSupport::WriteAll(mDir.Path() / name, source);
            Sources.push_back(source);
            // EXPECT and not ASSERT, since ASSERT returns from the function with a value, which a
            // constructor cannot do.
            EXPECT_NE(nullptr, Project->Files().Add(mDir / name));
        }
        progress.OnStop = [this](bool &) { ++Stops; };
        progress.MainLabel(&MainCaptions);
    }

    std::string Output() const { return TestSupport::ReadAll(mDir.Path() / "App.rtf"); }
    // The folder itself must still exist: is_empty throws for a missing path, so a run that
    // removed it would fail the test too.
    bool TempIsEmpty() const { return fs::is_empty(mDir.Path() / "temp"); }
    // The names must stand in the order in which the constructor filled Sources, as the two are
    // matched by index.
    void ExpectSourcesUnchanged() const {
        const char *names[] = {"A.bas", "B.bas", "C.bas"};
        for (std::size_t i = 0; i < Sources.size(); ++i)
            EXPECT_EQ(Sources[i], TestSupport::ReadAll(mDir.Path() / names[i])) << names[i];
    }

    TestSupport::StubViewer Viewer;
    // Must stay above mTemp, whose initialiser uses its path: members are built in the order they
    // are declared, whatever the initialiser list says.
    TestSupport::TempDir mDir;
    TestSupport::ScopedEnv mTemp;
    std::shared_ptr<Sorvane::Project> Project;
    std::vector<std::string> Sources;
    Progress progress;
    RecordingLabel MainCaptions;
    int Stops = 0;
};

} // namespace

TEST(PrintOutputPath, TheProjectDocumentsNameWithRtfForItsExtension) {
    TestSupport::TempDir temp;
    TestSupport::ScopedEnv env("TEMP", temp.Path().string());
    struct Row {
        std::string Name;
        std::string Output;
    };
    // A dot in a folder name is no extension, so /d/p.v2/Tools just gains .rtf. A name already
    // ending in .rtf gets a second one, which keeps the listing apart from the project document. A
    // project without a name is listed in TEMP.
    const Row rows[] = {
        {"/d/p/Tools.svk", "/d/p/Tools.rtf"},   {"/d/p/Tools", "/d/p/Tools.rtf"},
        {"/d/p.v2/Tools", "/d/p.v2/Tools.rtf"}, {"/d/p/X.rtf", "/d/p/X.rtf.rtf"},
        {"", temp / "New Project.rtf"},
    };
    for (const Row &row : rows) {
        auto project = ListingSupport::NewProject();
        project->Name(row.Name);
        EXPECT_EQ(row.Output, project->PrintOutputPath()) << row.Name;
    }
}

TEST_F(RunPrintTest, ReformattedCopiesPrintUnderTheSourcesNamesAndLeaveNothingBehind) {
    Project->PrintOptions().Format(true);
    std::vector<std::int32_t> mainValues;
    ListingSupport::PumpHooks hooks;
    // Pumps come far more often than steps may change, so a value is noted only when it differs
    // from the last one noted, and only while the run is going.
    hooks.OnPump = [&] {
        if (progress.Running() && (mainValues.empty() || mainValues.back() != progress.MainValue()))
            mainValues.push_back(progress.MainValue());
    };
    Project->RunPrint(true, progress);

    // With Format on, each of the three sources takes two steps, which is why the value ends at 6
    // and each name appears twice in the captions. Just the last six values are compared, so what
    // was noted before the first step does not matter.
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}),
              std::vector<std::int32_t>(mainValues.end() - 6, mainValues.end()));
    EXPECT_EQ((std::vector<std::string>{"A.bas", "A.bas", "B.bas", "B.bas", "C.bas", "C.bas"}),
              MainCaptions.Captions);
    EXPECT_EQ(1, Stops);
    std::string rtf = Output();
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // "begins with". The later tests use the same idiom.
    ASSERT_EQ(0u, rtf.rfind("{\\rtf1", 0));
    EXPECT_EQ(3u, Count(rtf, "\\sectd"));
    EXPECT_LT(rtf.find("A.bas\\tab"), rtf.find("B.bas\\tab"));
    EXPECT_LT(rtf.find("B.bas\\tab"), rtf.find("C.bas\\tab"));
    EXPECT_EQ(0u, Count(rtf, "~svk"));
    EXPECT_TRUE(TempIsEmpty());
    ExpectSourcesUnchanged();
    // Calls are numbered from 1. The arguments are searched for and not compared by position, so
    // their order is left open.
    std::vector<std::string> call = Viewer.Call(1);
    EXPECT_NE(call.end(), std::find(call.begin(), call.end(), mDir / "App.rtf"));
    EXPECT_NE(call.end(), std::find(call.begin(), call.end(), "--view"));
}

// The progress panel names the run the user asked for.
TEST_F(RunPrintTest, TheSubCaptionNamesPreviewOrPrint) {
    for (const bool preview : {true, false}) {
        RecordingLabel subCaptions;
        progress.SubLabel(&subCaptions);
        Project->RunPrint(preview, progress);
        // The label lives for one pass of the loop while progress outlives it, so it is detached
        // here, before the ASSERT that could leave the test early.
        progress.SubLabel(nullptr);
        // Without this, a run that set no caption would pass, because the loop below would have
        // nothing to check.
        ASSERT_FALSE(subCaptions.Captions.empty());
        for (const std::string &caption : subCaptions.Captions)
            EXPECT_EQ(preview ? "Previewing..." : "Printing...", caption);
    }
}

TEST_F(RunPrintTest, PrintingHandsTheListingToTheOfficeProgramToPrint) {
    Project->RunPrint(false, progress);
    std::vector<std::string> call = Viewer.Call(1);
    EXPECT_NE(call.end(), std::find(call.begin(), call.end(), mDir / "App.rtf"));
    EXPECT_NE(call.end(), std::find(call.begin(), call.end(), "-p"));
    EXPECT_EQ(1, Stops);
}

// A source that is no module text (a NUL byte at its start, in its middle or
// at its end; UTF-16 text) is left out of the listing, as it is or reformatted
// first: the others are listed, the run's steps all pass, and one notice at
// the end names it and why.
TEST_F(RunPrintTest, TextThatIsNoModuleIsLeftOutAndNamedWithWhy) {
    // Remembers the main value last seen during the run, so that whatever it becomes after the
    // stop plays no part. PumpMessages uses Running without a null check, so it must be set before
    // RunPrint.
    struct Hooks : TestSupport::RecordingHooks {
        void PumpMessages() override {
            if (Running->Running())
                LastMain = Running->MainValue();
        }
        const Progress *Running = nullptr;
        std::int32_t LastMain = -1;
    };
    const std::string module = Sources[1];
    // The little-endian byte order mark, then a zero byte after each ASCII character: S becomes 53
    // 00. The text is thus full of NUL bytes as well, and the case checks that UTF-16 is the
    // reason given, not the NUL.
    std::string utf16 = "\xFF\xFE";
    for (const char c : module)
        utf16 += std::string{c, '\0'};
    const std::string nul = "holds a NUL byte, which no Visual Basic module holds";
    struct Case {
        const char *Name;
        std::string Text;
        std::string Why;
    };
    // The replacement for "NUL inside" states its length of 8, five characters for "x = 1" and
    // then NUL, tab and z; without it the string would end at the NUL.
    const Case cases[] = {
        {"NUL first", std::string(1, '\0') + module, nul},
        {"NUL inside", Replace(module, "x = 1", std::string("x = 1\0\tz", 8)), nul},
        {"NUL last", module + std::string(1, '\0'), nul},
        {"UTF-16", utf16, "UTF-16 text, which Visual Basic does not read as a module"},
    };
    const std::string b = mDir / "B.bas";
    for (const Case &row : cases) {
        for (const bool format : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (format ? ", formatted first" : ""));
            // Written after the project already holds the file, so it is the run that has to
            // notice the text is no module.
            TestSupport::WriteAll(b, row.Text);
            Project->PrintOptions().Format(format);
            // New hooks for each pass, so Texts holds the notices of this run alone.
            Hooks hooks;
            hooks.Running = &progress;

            Project->RunPrint(false, progress);

            const std::string rtf = Output();
            EXPECT_EQ(2u, Count(rtf, "\\sectd"));
            EXPECT_NE(std::string::npos, rtf.find("A.bas\\tab"));
            EXPECT_NE(std::string::npos, rtf.find("C.bas\\tab"));
            EXPECT_EQ(std::string::npos, rtf.find("B.bas"));
            EXPECT_EQ(std::vector<std::string>{"This file is left out of the listing:\n\n" + b +
                                               ": " + row.Why},
                      hooks.Texts);
            // The file left out still uses up its steps: three files make 3 steps, or 6 when they
            // are reformatted first, just as if all had been listed.
            EXPECT_EQ(format ? 6 : 3, hooks.LastMain);
            EXPECT_EQ(row.Text, TestSupport::ReadAll(b));
            EXPECT_TRUE(TempIsEmpty());
        }
    }
}

// Files left out for different reasons come in one notice.
TEST(LeftOutOfListingNotice, NamesEachFileWithWhy) {
    // With two files the heading turns plural and gives their number; the test above has the
    // singular form. The files follow in the order given, one to a line, with no line break after
    // the last.
    EXPECT_EQ(
        "These 2 files are left out of the listing:\n\n/p/N.bas: holds a NUL byte, which "
        "no Visual Basic module holds\n/p/U.cls: UTF-16 text, which Visual Basic does not "
        "read as a module",
        LeftOutOfListingNotice({{"/p/N.bas", errNulSource, ""}, {"/p/U.cls", errUtf16Source, ""}}));
}

// Swapping the extension would give the project document's own path and the listing would replace
// it. Since .rtf is added instead, the listing goes to X.rtf.rtf and X.rtf keeps its text.
TEST_F(RunPrintTest, AProjectDocumentNamedRtfIsNeverOverwritten) {
    std::string path = mDir / "X.rtf";
    TestSupport::WriteAll(path, "[Project]\r\n");
    Project->Name(path);
    Project->RunPrint(true, progress);
    EXPECT_EQ("[Project]\r\n", TestSupport::ReadAll(path));
    EXPECT_EQ(0u, TestSupport::ReadAll(path + ".rtf").rfind("{\\rtf1", 0));
}

// The project is a new one but the progress is the fixture's, so Stops counts this run too. With
// no sources, the RTF header is still written.
TEST_F(RunPrintTest, AnEmptyProjectGivesADocumentWithoutSections) {
    auto project = ListingSupport::NewProject();
    project->Name(mDir / "Empty.svk");
    project->RunPrint(false, progress);
    std::string rtf = TestSupport::ReadAll(mDir.Path() / "Empty.rtf");
    EXPECT_EQ(0u, rtf.rfind("{\\rtf1", 0));
    EXPECT_EQ(0u, Count(rtf, "\\sectd"));
    EXPECT_EQ(1, Stops);
}

TEST_F(RunPrintTest, AnOldOutputThatCannotBeDeletedStopsTheRunBeforeAnything) {
    // A folder that is not empty stands where the listing should go. A plain delete of it fails
    // for any user, even root, whom a read-only file would not stop.
    fs::create_directories(mDir.Path() / "App.rtf" / "inside");
    try {
        Project->RunPrint(true, progress);
        // FAIL returns from the test and does not throw, so the catch below sees just the run's
        // own error. The try block is there because the number and the description are both
        // checked.
        FAIL() << "no error";
    } catch (const Kelo::ErrorInfo &error) {
        EXPECT_EQ(errOutputLocked, error.Number);
        EXPECT_NE(std::string::npos, error.Description.find(mDir / "App.rtf"));
        EXPECT_NE(std::string::npos, error.Description.find("because"));
    }
    EXPECT_EQ(1, Stops);
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(RunPrintTest, ACancelOrAFailureStopsTheRunAndLeavesNothingBehind) {
    for (bool format : {false, true}) {
        // Different pump counts put the cancel at different depths of the run. The run must pump
        // at least ten times, or the last cancel would not happen and the test would end at FAIL.
        for (int cancelAt : {1, 2, 4, 10}) {
            SCOPED_TRACE("format " + std::to_string(format) + ", cancel at pump " +
                         std::to_string(cancelAt));
            Project->PrintOptions().Format(format);
            Stops = 0;
            int pumps = 0;
            ListingSupport::PumpHooks hooks;
            hooks.OnPump = [&] {
                // Pumps outside a run are not counted, and the equality fires once: with cancelAt
                // 4, three pumps pass, the fourth cancels and later ones do nothing more.
                if (progress.Running() && ++pumps == cancelAt)
                    progress.Cancel();
            };
            try {
                Project->RunPrint(true, progress);
                FAIL() << "no error";
            } catch (const Kelo::ErrorInfo &error) {
                EXPECT_EQ(Kelo::errOperationAborted, error.Number);
            }
            EXPECT_EQ(1, Stops);
            EXPECT_TRUE(TempIsEmpty());
            ExpectSourcesUnchanged();
        }
    }
    // The viewer that cannot start is a failure of the run like any other.
    Viewer.ExitStatus(1);
    Stops = 0;
    // Reformatting is on, so there are working copies in TEMP that the failed run has to clear
    // away.
    Project->PrintOptions().Format(true);
    EXPECT_THROW(Project->RunPrint(false, progress), Kelo::ErrorInfo);
    EXPECT_EQ(1, Stops);
    EXPECT_TRUE(TempIsEmpty());
    // Back to success, so that in the runs below the missing source is the one thing that can
    // fail.
    Viewer.ExitStatus(0);
    // A source that went missing after it was added.
    for (bool format : {false, true}) {
        Project->PrintOptions().Format(format);
        Stops = 0;
        // Renamed and not deleted, so it can be put back for the next pass. EXPECT_THROW does not
        // leave the test when it fails, so the rename back still happens.
        fs::rename(mDir.Path() / "B.bas", mDir.Path() / "B.gone");
        EXPECT_THROW(Project->RunPrint(true, progress), Kelo::ErrorInfo);
        fs::rename(mDir.Path() / "B.gone", mDir.Path() / "B.bas");
        EXPECT_EQ(1, Stops);
        EXPECT_TRUE(TempIsEmpty());
    }
    // The eight cancelled runs and the two with a missing source must all have ended before the
    // viewer was called.
    EXPECT_EQ(1, Viewer.Calls()) << "only the failed print-out reached the viewer";
}

// A file of the user's that the user let the listing replace stays until the
// finished listing takes its place: a cancelled or failed run leaves it.
TEST_F(RunPrintTest, AUsersFileStaysUntilTheFinishedListingReplacesIt) {
    // Answers every message box with Yes, which lets the run replace the App.rtf that the test
    // puts there as the user's own.
    struct YesHooks : ListingSupport::PumpHooks {
        int MessageBox(const std::string &, int, const std::string &, const std::string &,
                       int) override {
            return vbYes;
        }
    } hooks;
    // Begins with {\rtf1 like a listing, but without the \ansi that follows it there; the last
    // check of this test relies on that difference.
    const std::string notes = "{\\rtf1 my own notes}";
    TestSupport::WriteAll(mDir.Path() / "App.rtf", notes);
    int pumps = 0;
    hooks.OnPump = [&] {
        if (progress.Running() && ++pumps == 3)
            progress.Cancel();
    };
    EXPECT_THROW(Project->RunPrint(true, progress), Kelo::ErrorInfo);
    EXPECT_EQ(notes, Output());
    Viewer.ExitStatus(1);
    hooks.OnPump = nullptr;
    EXPECT_THROW(Project->RunPrint(false, progress), Kelo::ErrorInfo);
    EXPECT_NE(notes, Output()) << "the print-out failed after the listing was written";
    // The failed print-out above had already put its listing in place before calling the viewer,
    // so the notes are written again for the last run to find a user's file there.
    TestSupport::WriteAll(mDir.Path() / "App.rtf", notes);
    Viewer.ExitStatus(0);
    Project->RunPrint(true, progress);
    EXPECT_EQ(0u, Output().rfind("{\\rtf1\\ansi", 0));
}

// A normal user's project in a folder owned by another user (a read-only
// share, a colleague's checkout): preview, print, and the preview taken when
// there is no printer each get the listing from the run's own folder in
// TEMP, and the project's folder is left as it was. Run as root, the test
// makes that folder and runs itself again as a normal user through setpriv.
TEST(RunPrintForANormalUser, AProjectInAFolderTheUserCannotWriteIsListedFromTemp) {
    const char *const sharedVariable = "SORVANE_TEST_SHARED_FOLDER";
    // The variable decides which half runs: set, this is the second process, printing as a normal
    // user; not set, it is the first, which prepares the folder and checks it afterwards.
    if (const char *shared = std::getenv(sharedVariable)) {
        ASSERT_NE(0u, ::geteuid());
        TestSupport::TempDir temp;
        TestSupport::ScopedEnv env("TEMP", temp.Path().string());
        TestSupport::StubViewer viewer;
        struct YesHooks : ListingSupport::PumpHooks {
            int MessageBox(const std::string &, int, const std::string &, const std::string &,
                           int) override {
                return vbYes;
            }
        } hooks;
        const fs::path folder(shared);
        Progress progress;
        int call = 0;
        for (const bool preview : {true, false, false}) {
            // call still holds the number of finished runs here, so 2 means the third run, the one
            // that meets no printer.
            if (call == 2)
                viewer.NoPrinter();
            auto project = ListingSupport::NewProject();
            project->Name((folder / "App.svk").string());
            ASSERT_NE(nullptr, project->Files().Add((folder / "A.bas").string()));
            EXPECT_NO_THROW(project->RunPrint(preview, progress)) << "run " << call + 1;
            const std::vector<std::string> args = viewer.Call(++call);
            // "/App.rtf" is 8 characters long. The slash makes sure that the whole file name
            // matches, and not the end of a longer one.
            const auto listing = std::find_if(args.begin(), args.end(), [](const std::string &a) {
                return a.size() > 8 && a.substr(a.size() - 8) == "/App.rtf";
            });
            ASSERT_NE(args.end(), listing) << "run " << call;
            // The slash added to the TEMP path rules out a neighbouring folder whose name merely
            // begins the same way.
            EXPECT_EQ(0u, listing->rfind(temp.Path().string() + "/", 0)) << *listing;
            // call has been raised by now, so 2 is the print run with a printer. Runs 1 and 3 must
            // both show the listing, the third because printing falls back to a preview.
            EXPECT_NE(args.end(), std::find(args.begin(), args.end(), call == 2 ? "-p" : "--view"))
                << "run " << call;
        }
        // Ends the second process's half; going on would reach the root check below and mark the
        // test as skipped.
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root";
    const TestSupport::TempDir shared;
    // Others may list and enter the folder but not create anything in it; the owner, root, keeps
    // full access for writing the source and checking afterwards.
    fs::permissions(shared.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const std::string source = "Attribute VB_Name = \"A\"\r\nSub Main()\r\nEnd Sub\r\n";
    TestSupport::WriteAll(shared.Path() / "A.bas", source);
    fs::permissions(shared.Path() / "A.bas", fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
    // On Linux this link leads to the running test program, so the second process uses the same
    // build wherever it was started from.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The assignment in front of the command sets the variable for that command alone. Clearing
    // the groups drops the ones inherited from root, which could otherwise still grant access, and
    // the filter limits the second process to this test.
    const std::string command = std::string(sharedVariable) + "='" + shared.Path().string() +
                                "' setpriv --reuid=65534 --regid=65534 --clear-groups '" + self +
                                "' --gtest_filter='RunPrintForANormalUser.*'";
    // The test program exits with a value other than 0 when a check fails, so failures of the
    // second process, or of setpriv itself, show up here.
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(shared.Path()))
        left.push_back(entry.path().filename().string());
    // Neither a listing nor a working file may have appeared beside the source.
    EXPECT_EQ(std::vector<std::string>{"A.bas"}, left);
    EXPECT_EQ(source, TestSupport::ReadAll(shared.Path() / "A.bas"));
}
