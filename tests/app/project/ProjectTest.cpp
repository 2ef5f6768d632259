/*
 * Drives a project through being new, named, saved, closed and opened again, and checks its state,
 * its mark for unsaved changes and the change events it reports. A ChangeCounter attached to the
 * project records the events together with the state seen at each one; clearing it before a step
 * makes the count belong to that step alone. Further tests cover failed opens and saves, key
 * numbering, listener removal, release of the object tree and formatting into a separate file.
 */
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "format/FormatOptions.h"
#include "print/PrintOptions.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/Progress.h"

using namespace TestSupport;
namespace fs = std::filesystem;

TEST(Project, InitLeavesAClosedCleanProjectWithDefaults) {
    auto project = std::make_shared<Sorvane::Project>();
    ChangeCounter changes(*project);
    project->Init();
    EXPECT_EQ(project->State(), Sorvane::psClosed);
    EXPECT_EQ(project->Name(), "");
    EXPECT_FALSE(project->Dirty());
    // The option resets report on their way; Init clears the mark after them.
    EXPECT_GT(changes.Count(), 0);
    EXPECT_EQ(project->FormatOptions().IndentSize(), 4);
    EXPECT_EQ(project->PrintOptions().LineSpacing(), 1);
    EXPECT_EQ(project->Files().Project(), project);
    EXPECT_EQ(project->Files().Parent(), nullptr);
    // The options and their styles report their changes to the project.
    changes.Clear();
    // Three assignments give exactly three events, so a change in the nested NormalFont style
    // reaches the project once, just like a direct option.
    project->FormatOptions().IndentSize(2);
    project->PrintOptions().LineSpacing(2);
    project->PrintOptions().NormalFont().Bold(true);
    EXPECT_EQ(changes.Count(), 3);
    EXPECT_TRUE(project->Dirty());
}

TEST(Project, StateDirtyAndChangeEvents) {
    TempDir dir;
    auto project = NewProject();
    ChangeCounter changes(*project);

    project->Changed();
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_TRUE(project->Dirty());

    // The last event of each transition sees the new state.
    project->NewFile();
    EXPECT_EQ(project->State(), Sorvane::psNew);
    EXPECT_FALSE(project->Dirty());
    // A transition may report more than once while options are reset, so only the last recorded
    // state is fixed.
    EXPECT_EQ(changes.States.back(), Sorvane::psNew);

    project->FormatOptions().SplitDim(true);
    EXPECT_TRUE(project->Dirty());
    changes.Clear();
    project->Name(dir / "p.svk");
    EXPECT_EQ(changes.Count(), 0); // naming alone is no change
    project->Save();
    // Comparing the whole list pins both the number of events and their timing: one event, sent
    // when the state is already psOpened.
    EXPECT_EQ(changes.States, std::vector<std::int32_t>{Sorvane::psOpened});
    EXPECT_FALSE(project->Dirty());

    project->CloseFile();
    EXPECT_EQ(project->State(), Sorvane::psClosed);
    EXPECT_EQ(project->Name(), "");
    EXPECT_FALSE(project->Dirty());
    // Closing puts the option back to its default, so the true value seen after the next OpenFile
    // can only have come from the saved document.
    EXPECT_FALSE(project->FormatOptions().SplitDim());
    EXPECT_EQ(changes.States.back(), Sorvane::psClosed);

    changes.Clear();
    project->OpenFile(dir / "p.svk");
    EXPECT_EQ(project->State(), Sorvane::psOpened);
    EXPECT_FALSE(project->Dirty());
    EXPECT_TRUE(project->FormatOptions().SplitDim());
    EXPECT_EQ(changes.States.back(), Sorvane::psOpened);

    // Opening the open document again does nothing at all.
    project->Changed();
    changes.Clear();
    project->OpenFile(dir / "p.svk");
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_TRUE(project->Dirty());
}

TEST(Project, OpeningNothingOrAMissingFileLeavesTheProjectAlone) {
    TempDir dir;
    auto project = NewProject();
    ChangeCounter changes(*project);
    project->OpenFile(""); // the empty name of a fresh project
    EXPECT_EQ(changes.Count(), 0);

    project->NewFile();
    project->Changed();
    changes.Clear();
    // The failed open must not touch the project first: the state stays psNew, the unsaved mark
    // survives and no event is sent.
    const Kelo::ErrorInfo error = ErrorOf([&] { project->OpenFile(dir / "missing.svk"); });
    EXPECT_EQ(error.Number, Kelo::errFileNotFound);
    EXPECT_EQ(error.Description, "File not found");
    EXPECT_EQ(project->State(), Sorvane::psNew);
    EXPECT_TRUE(project->Dirty());
    EXPECT_EQ(changes.Count(), 0);
}

TEST(Project, FileKeysRunOnForTheLifeOfTheProject) {
    auto project = NewProject();
    EXPECT_EQ(project->GetFileKey(), "F1");
    EXPECT_EQ(project->GetFileKey(), "F2");
    // Neither NewFile nor CloseFile restarts the numbering, so the keys run F1, F2, F3, F4 across
    // them. Procedure keys have a counter of their own, which still starts at P1.
    project->NewFile();
    EXPECT_EQ(project->GetFileKey(), "F3");
    project->CloseFile();
    EXPECT_EQ(project->GetFileKey(), "F4");
    EXPECT_EQ(project->GetProcedureKey(), "P1");
}

TEST(Project, AFailedSaveLeavesTheOldDocumentAndTheState) {
    TempDir dir;
    auto project = SavedNewProject(dir / "p.svk");
    const std::string before = ReadAll(dir / "p.svk");

    project->FormatOptions().IndentSize(8);
    // Attached after the option change, so the expected count of 0 covers the failed save alone.
    ChangeCounter changes(*project);
    // Let no file of this process grow past 100 bytes, so the new document
    // cannot be written out (a limit that holds for every user).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Copying the old limits keeps the hard limit as it was; only the soft one is lowered, which
    // lets an unprivileged process raise it again afterwards. With SIGXFSZ ignored, a write beyond
    // the limit fails with an error instead of ending the process.
    rlimit small = old;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The error is kept as a plain number so that the old limit is back before any check runs or
    // prints.
    const std::int32_t error = ErrorNumberOf([&] { project->Save(); });
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_NE(error, 0);
    EXPECT_EQ(ReadAll(dir / "p.svk"), before);
    EXPECT_TRUE(project->Dirty());
    EXPECT_EQ(project->State(), Sorvane::psOpened);
    EXPECT_EQ(changes.Count(), 0);
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    // A project without a name has nowhere to go.
    auto unnamed = NewProject();
    unnamed->NewFile();
    // The failed save must not move the project on to psOpened.
    EXPECT_NE(ErrorNumberOf([&] { unnamed->Save(); }), 0);
    EXPECT_EQ(unnamed->State(), Sorvane::psNew);
}

TEST(Project, ListenersCanBeRemoved) {
    auto project = NewProject();
    int calls = 0;
    const int id = project->AddOnChanged([&] { ++calls; });
    project->Changed();
    // The id returned by AddOnChanged selects the listener to drop. The second Changed no longer
    // reaches it, so the count stays at 1.
    project->RemoveOnChanged(id);
    project->Changed();
    EXPECT_EQ(calls, 1);
}

TEST(Project, DroppingTheLastReferenceFreesTheWholeTree) {
    TempDir dir;
    RecordingHooks hooks;
    const std::string base = CopyFixture("tree", dir);
    // Weak pointers watch the objects without keeping them alive. Files leads back to its project,
    // so an owning pointer in that direction would form a cycle and neither would expire.
    std::weak_ptr<Sorvane::Project> watch;
    std::weak_ptr<Sorvane::FileOptions> node;
    {
        auto project = NewProject();
        node = project->Files().Add(base + "/G.vbg");
        watch = project;
        // Shows that the node lives as long as the project does; without this, the expiry check
        // below would prove nothing.
        ASSERT_FALSE(node.expired());
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(node.expired());
}

TEST(Project, RunFormatWritesThroughTheProjectsEngine) {
    TempDir dir;
    auto project = NewProject();
    WriteAll(dir / "M.bas", "Sub A()\r\nx = 1\r\nEnd Sub\r\n");
    Sorvane::Progress progress;
    EXPECT_EQ(project->RunFormat(dir / "M.bas", dir / "out.bas", progress), dir / "out.bas");
    EXPECT_TRUE(fs::exists(dir / "out.bas"));
    // The result goes to out.bas, so the source must still hold its original text.
    EXPECT_EQ(ReadAll(dir / "M.bas"), "Sub A()\r\nx = 1\r\nEnd Sub\r\n");
}
