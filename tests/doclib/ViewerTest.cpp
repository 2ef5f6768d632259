/*
 * Exercises the hand-over of a document to a viewer or print program, with shell scripts and stubs
 * standing in for the real programs. A test plants a program through OUTPUTKELO_SOFFICE, PATH or
 * the key store, calls Preview or PrintOut, and then checks the recorded arguments, the document's
 * viewer properties or the raised error. Environment, signal settings and child processes belong
 * to the whole test process, so the guards that set them must live as long as the calls under
 * test. Started programs can outlive the call, which is why several tests poll for a file and end
 * by killing what they started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "DocLibTest.h"
#include "ErrorInfo.h"
#include "KeyStore.h"
#include "StubViewer.h"
#include "TempDir.h"
#include "Viewer/DefaultPrinter.h"

using namespace DocLibTest;
using TestSupport::ReadAll;
using TestSupport::WriteAll;

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// The key store in a folder of the test's own, machine keys included: the
// machine's store is read-only to the program, so the test writes its keys
// as the user's and moves the file into the machine's place.
class Keys {
public:
    Keys()
        : mMachine("SORVANE_KEYSTORE_MACHINE_DIR", (mSettings.Dir().Path() / "machine").string()) {}

    // Swaps files so that SetValue, which is called here for the user's root, ends up changing the
    // machine's store. An existing machine file is moved into the user's place first, so a second
    // call works on the file that holds the first call's keys.
    void Machine(const std::string &path, const std::string &name, const std::string &text) {
        std::string machineFile = Kelo::KeyStore::RootFile(Kelo::HKEY_LOCAL_MACHINE);
        std::string userFile = Kelo::KeyStore::RootFile(Kelo::HKEY_CURRENT_USER);
        // An empty string stands for a missing user file as well as for one without content. In
        // both cases no user file is left after the call, because the restore at the end is
        // skipped.
        std::string saved = fs::exists(userFile) ? ReadAll(userFile) : std::string();
        if (fs::exists(userFile))
            fs::remove(userFile);
        if (fs::exists(machineFile))
            fs::rename(machineFile, userFile);
        User(path, name, text);
        // A rename does not create folders, and on the first call the machine's folder may not be
        // there yet.
        fs::create_directories(fs::path(machineFile).parent_path());
        fs::rename(userFile, machineFile);
        if (!saved.empty())
            WriteAll(userFile, saved);
    }
    // Machine() calls this too while the machine's file lies in the user's place, so it must go on
    // writing to the current user's root.
    void User(const std::string &path, const std::string &name, const std::string &text) {
        Kelo::KeyValue value;
        value.Name = name;
        value.Text = text;
        Kelo::KeyStore::SetValue(Kelo::HKEY_CURRENT_USER, path, value);
    }
    const TestSupport::TempDir &Dir() const { return mSettings.Dir(); }

private:
    // Must be declared before mMachine: members are initialised in order of declaration, and the
    // constructor builds mMachine's path from this one's folder.
    TestSupport::IsolatedSettings mSettings;
    TestSupport::ScopedEnv mMachine;
};

const char *const ViewerCommandKey = "SOFTWARE\\Classes\\Word.Document.8\\shell\\wordview\\command";

// A finished document in a folder of its own, ready to be handed over.
class HandOver : public ::testing::Test {
protected:
    HandOver() : mTemp("TEMP", mDir.Path().string()) {
        mDoc = Impl::Document::Create(FixedClock());
        mDoc->Filename(mDir / "Listing.rtf");
        mDoc->AddSection()->AddParagraph()->AddTextItem("x");
    }

    // Must stay ahead of mTemp, which is given this folder's path. Destruction runs the other way
    // round, so the folder outlasts the guard that points TEMP at it.
    TestSupport::TempDir mDir;
    TestSupport::ScopedEnv mTemp;
    std::shared_ptr<Impl::Document> mDoc;
};

// The parent of a process, from its status line.
pid_t ParentOf(pid_t pid) {
    std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    // The program's name stands in parentheses and may itself hold blanks or a ")", so the scan
    // starts behind the last one. From "1234 (a) b) S 77 1234" it reads " S 77", skips the state
    // letter and returns 77.
    auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Stays -1 when the text behind the name does not scan, the same answer as for a line without
    // a name.
    int parent = -1;
    std::sscanf(stat.c_str() + close + 1, " %*c %d", &parent);
    return parent;
}

// The no-viewer error names what shows listings, under a number of its own.
const std::string NoViewerText = "No viewer program could be found. Listings are shown and "
                                 "printed with LibreOffice Writer; install it, then try again.";

} // namespace

TEST_F(HandOver, PreviewStartsTheOfficeProgramAndPrintOutWaitsForIt) {
    TestSupport::StubViewer office;
    // A key store of the test's own keeps the settings of the computer out of the automatic
    // choice.
    Keys keys;
    EXPECT_EQ(mDoc->Preview(), okViewerWord2000);
    std::string file = mDoc->ActualFileName();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(mDoc->ViewerApp(), office.Program());
    // The office program is reported by its path in ViewerApp and has no task number. The key
    // store's viewer is reported the other way round, with a number above zero and an empty
    // ViewerApp.
    EXPECT_EQ(mDoc->ViewerTaskID(), 0);
    EXPECT_EQ(office.Call(1), (Args{"--view", file}));
    // The second hand-over reuses the file: it is neither written again nor
    // renamed.
    auto written = fs::last_write_time(file);
    EXPECT_EQ(mDoc->PrintOut(okViewerWord2000), okViewerWord2000);
    // The test itself does not wait before it reads the count, so this relies on PrintOut coming
    // back only after the program has run.
    EXPECT_EQ(office.Calls(), 2);
    EXPECT_EQ(office.Call(2), (Args{"--headless", "-p", file}));
    EXPECT_EQ(mDoc->ActualFileName(), file);
    EXPECT_EQ(fs::last_write_time(file), written);
}

TEST_F(HandOver, AFileNameWithBlanksAndQuotesStaysOneArgument) {
    TestSupport::StubViewer office;
    mDoc = Impl::Document::Create(FixedClock());
    // A shell would split this name at its blanks and take the quotes away. The expected list of
    // two arguments holds only if the path arrives whole.
    mDoc->Filename(mDir / "my \"quoted\" listing 'x'.rtf");
    mDoc->AddSection();
    mDoc->Preview(okViewerWord2000);
    EXPECT_EQ(office.Call(1), (Args{"--view", mDoc->ActualFileName()}));
}

TEST_F(HandOver, AFailingOfficeProgramIsNeverReportedAsSuccess) {
    // Both Preview and PrintOut must raise the row's number: 53 where the path does not exist, 70
    // where it exists but cannot be run as a program.
    struct Row {
        const char *name;
        std::function<std::string(const TestSupport::TempDir &)> program;
        std::int32_t number;
    } rows[] = {
        {"a missing file", [](const auto &dir) { return dir / "none"; }, 53},
        {"a folder", [](const auto &dir) { return dir.Path().string(); }, 70},
        {"a file that is not executable",
         [](const auto &dir) {
             // The file has a script's first line but is written without execute permission; the
             // tests that want a script to run add it with fs::permissions.
             WriteAll(dir / "plain", "#!/bin/sh\n");
             return dir / "plain";
         },
         70},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::TempDir dir;
        // The row's function runs while this guard is being built, so the program it describes is
        // in place before the document is handed over.
        TestSupport::ScopedEnv office("OUTPUTKELO_SOFFICE", row.program(dir));
        auto doc = Impl::Document::Create(FixedClock());
        doc->Filename(mDir / "Failing.rtf");
        doc->AddSection();
        EXPECT_EQ(DocLibTest::ErrorOf([&] { doc->Preview(okViewerWord2000); }).Number, row.number);
        EXPECT_EQ(DocLibTest::ErrorOf([&] { doc->PrintOut(okViewerWord2000); }).Number, row.number);
        // A failed start must not leave a program's name behind. The document was written before
        // the start was tried, and it stays on disk.
        EXPECT_EQ(doc->ViewerApp(), "");
        EXPECT_TRUE(fs::exists(doc->ActualFileName()));
    }

    // Without the variable the program comes from PATH, and an empty PATH
    // has none.
    TestSupport::ScopedEnv noOffice("OUTPUTKELO_SOFFICE", "");
    TestSupport::ScopedEnv emptyPath("PATH", "");
    EXPECT_EQ(DocLibTest::ErrorOf([&] { mDoc->Preview(okViewerWord2000); }).Number, 53);
}

TEST_F(HandOver, PreviewLeavesNoZombieBehind) {
    TestSupport::TempDir dir;
    // The script writes its own process number and then replaces itself with sleep by exec, which
    // keeps the number. The file therefore names the running viewer and not a shell that has
    // ended.
    WriteAll(dir / "slow", "#!/bin/sh\necho $$ > '" + (dir / "pid") + "'\nexec sleep 30\n");
    fs::permissions(dir / "slow", fs::perms::owner_all);
    TestSupport::ScopedEnv office("OUTPUTKELO_SOFFICE", dir / "slow");
    mDoc->Preview(okViewerWord2000);
    // The shell creates the file before echo fills it, so the loop waits for content and not just
    // for the file. 1500 rounds of 20 ms give a slow machine about 30 seconds.
    for (int i = 0; i < 1500 && ReadAll(dir.Path() / "pid").empty(); ++i)
        usleep(20000);
    // If the viewer did not write its number in time, stoi throws on the empty text and the test
    // fails here.
    pid_t viewer = std::stoi(ReadAll(dir.Path() / "pid"));
    // The viewer is not our child, so its end leaves no zombie of ours, and
    // nothing is left over from its start.
    EXPECT_NE(ParentOf(viewer), ::getpid());
    // With WNOHANG, -1 means that this process has no children at all. A child still running would
    // give 0, and an ended one its process number.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    ::kill(viewer, SIGTERM);
}

// A viewer starts as a fresh program would, whatever this process blocks or
// ignores for itself: a viewer that ignored hang-ups or never saw a stop
// signal could not be closed as usual.
TEST_F(HandOver, TheViewerStartsWithNoSignalBlockedOrIgnored) {
    TestSupport::TempDir dir;
    // $$ is the script's own process, so grep reads the signal state the viewer was started with.
    // The output goes to a temporary name and is then moved, so that "signals" is complete as soon
    // as it exists.
    WriteAll(dir / "show", "#!/bin/sh\ngrep -E '^Sig(Blk|Ign)' /proc/$$/status > '" +
                               (dir / "signals.tmp") + "'\nmv '" + (dir / "signals.tmp") + "' '" +
                               (dir / "signals") + "'\n");
    fs::permissions(dir / "show", fs::perms::owner_all);
    TestSupport::ScopedEnv office("OUTPUTKELO_SOFFICE", dir / "show");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction hangUp {};
    // An ignored signal stays ignored across exec, while a handler does not. Without a reset at
    // the start, the viewer would inherit this setting.
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &hangUp), 0);
    sigset_t user, before;
    ::sigemptyset(&user);
    ::sigaddset(&user, SIGUSR1);
    // The blocked mask is inherited through fork and exec as well, so SIGUSR1 tests the mask as
    // SIGHUP tests the ignored set.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &user, &before), 0);
    // Both settings are put back directly after the call, ahead of the assertions below that can
    // leave the test early and would carry them into later tests.
    mDoc->Preview(okViewerWord2000);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGHUP, &hangUp, nullptr);
    for (int i = 0; i < 1500 && !fs::exists(dir / "signals"); ++i)
        usleep(20000);
    // The masks as the kernel shows them, signal n at bit n - 1.
    unsigned long long blocked = ~0ULL, ignored = ~0ULL;
    // A blank in the format matches any run of white space, so one scan reads the tab after each
    // label and the line break between the two lines.
    ASSERT_EQ(std::sscanf(ReadAll(dir / "signals").c_str(), "SigBlk: %llx SigIgn: %llx", &blocked,
                          &ignored),
              2);
    for (int signal : {SIGHUP, SIGUSR1}) {
        // SIGHUP is 1 and gives the mask 0x1; SIGUSR1, 10 on x86 Linux, gives 0x200.
        const unsigned long long bit = 1ULL << (signal - 1);
        EXPECT_EQ(blocked & bit, 0U) << signal;
        EXPECT_EQ(ignored & bit, 0U) << signal;
    }
}

// A viewer that ends at once with an error, or by a signal, showed nothing:
// the preview says so, naming the program and how it ended, whatever the
// choice, and the file stays. One that runs on has shown it, and the preview
// returns after a short watch.
TEST_F(HandOver, AViewerThatEndsAtOnceWithAnErrorIsReported) {
    struct Row {
        const char *name;
        std::function<void(TestSupport::StubViewer &)> behave;
        const char *ending;
    } rows[] = {
        {"exit status 1", [](auto &office) { office.ExitStatus(1); }, "exit status 1"},
        {"killed by SIGSEGV", [](auto &office) { office.Signal(SIGSEGV); },
         "signal 11 (Segmentation fault)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::StubViewer office;
        row.behave(office);
        auto doc = Impl::Document::Create(FixedClock());
        doc->Filename(mDir / "Failing.rtf");
        doc->AddSection()->AddParagraph()->AddTextItem("x");
        // The message names the document twice, first by its bare file name and at the end by its
        // full path, so that the user can find it.
        const std::string expected = "The viewer " + office.Program() +
                                     " could not show Failing.rtf: it ended at once with " +
                                     row.ending + ". The document is kept in " +
                                     (mDir / "Failing.rtf") + ".";
        EXPECT_RAISES(doc->Preview(okViewerWord2000), okErrViewerFailed, expected);
        // The automatic choice raises the same error and does not go on to another viewer: a
        // program that started and failed ends the search. The count below shows one start for
        // each of the two calls.
        EXPECT_RAISES(doc->Preview(), okErrViewerFailed, expected);
        EXPECT_EQ(office.Calls(), 2);
        EXPECT_EQ(doc->ViewerApp(), "");
        EXPECT_TRUE(fs::exists(doc->ActualFileName()));
    }

    TestSupport::StubViewer office;
    office.Hang();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mDoc->Preview(okViewerWord2000), okViewerWord2000);
    // The bound is generous for slow machines; it only has to show that Preview does not wait for
    // the hanging viewer to end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(mDoc->ViewerApp(), office.Program());
    office.Call(1);
    // Preview leaves a running viewer alone, so the test has to end the processes itself.
    for (pid_t pid : office.HungProcesses())
        ::kill(pid, SIGKILL);
}

// The key store's viewer is watched as the office program is.
TEST_F(HandOver, AKeyStoreViewerThatFailsIsReported) {
    Keys keys;
    TestSupport::TempDir dir;
    WriteAll(dir / "viewer", "#!/bin/sh\nexit 3\n");
    fs::permissions(dir / "viewer", fs::perms::owner_all);
    // Program and %1 are each in quotes, as such commands are commonly registered, so that paths
    // with blanks hold together.
    keys.Machine(ViewerCommandKey, "", "\"" + (dir / "viewer") + "\" \"%1\"");
    EXPECT_EQ(DocLibTest::ErrorOf([&] { mDoc->Preview(okViewerWordView97); }).Number,
              okErrViewerFailed);
    // The program did start, but since it ended with an error no task number is kept for it.
    EXPECT_EQ(mDoc->ViewerTaskID(), 0);
}

TEST_F(HandOver, TheKeyStoresViewerGetsTheFileForEachPercentOne) {
    TestSupport::StubViewer viewer;
    Keys keys;
    // Covers %1 as a quoted argument, %1 inside a longer argument, and an argument without it. The
    // quotes are taken off, and the path is not added once more at the end.
    keys.Machine(ViewerCommandKey, "", "\"" + viewer.Program() + "\" \"%1\" --twice=%1 plain");
    EXPECT_EQ(mDoc->Preview(okViewerWordView97), okViewerWordView97);
    std::string file = mDoc->ActualFileName();
    EXPECT_EQ(viewer.Call(1), (Args{file, "--twice=" + file, "plain"}));
    EXPECT_GT(mDoc->ViewerTaskID(), 0);
    EXPECT_EQ(mDoc->ViewerApp(), "");
    // It cannot print, and says so rather than start it.
    EXPECT_RAISES(mDoc->PrintOut(okViewerWordView97), okErrNoViewer, NoViewerText);
    // The refused print also clears the task number that the preview had set, while the count
    // below stays at 1 because nothing new was started.
    EXPECT_EQ(mDoc->ViewerTaskID(), 0);
    EXPECT_EQ(viewer.Calls(), 1);
}

TEST_F(HandOver, TheKeyStoresViewerIsFoundInItsFourPlaces) {
    // Each plant function leaves one trace of an installed viewer in the store. The folder it gets
    // ends in "/" and holds viewer.exe.
    struct Row {
        const char *name;
        std::function<void(Keys &, const std::string &folder)> plant;
    } rows[] = {
        {"a command without %1",
         [](Keys &keys, const std::string &folder) {
             // Without %1 the command is run just as it stands, so this is the one row where the
             // viewer gets no arguments.
             keys.Machine(ViewerCommandKey, "", folder + "viewer.exe");
         }},
        {"the user's program folder",
         [](Keys &keys, const std::string &folder) {
             // Stored without the closing slash: a folder "/x/bin/" goes in as "/x/bin".
             keys.User("Software\\Microsoft\\Word Viewer\\8.0\\Options", "PROGRAMDIR",
                       folder.substr(0, folder.size() - 1));
         }},
        {"the uninstall entry",
         [](Keys &keys, const std::string &folder) {
             // The entry names a setup program one level below the viewer's folder, so the search
             // has to go up from "setup" to reach viewer.exe. That subfolder is not created here;
             // only the text of the path counts.
             keys.Machine("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Viewer97",
                          "UninstallString", folder + "setup\\setup.exe");
         }},
        {"the setup table",
         [](Keys &keys, const std::string &folder) {
             keys.Machine("SOFTWARE\\Microsoft\\MS Setup (ACME)\\Table Files",
                          "Microsoft Word Viewer 97@v96.11.18.01 (1033)",
                          folder + "setup\\setup.stf");
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::StubViewer stub;
        // A new store for each row, so that a viewer planted by an earlier row cannot be the one
        // that is found.
        Keys keys;
        std::string folder = (stub.Dir().Path() / "bin").string() + "/";
        fs::create_directories(folder);
        fs::copy_file(stub.Program(), folder + "viewer.exe");
        // A second .exe in the same folder, plain text without execute permission. If the search
        // picked it, the preview would fail.
        WriteAll(folder + "zz.exe", "not the first");
        row.plant(keys, folder);
        EXPECT_EQ(mDoc->Preview(okViewerWordView97), okViewerWordView97);
        bool came = false;
        // The flag tells a viewer started without arguments from one that was not started, as the
        // argument list is empty in both cases.
        Args args = stub.Call(1, &came);
        EXPECT_TRUE(came);
        if (std::string(row.name) == "a command without %1")
            EXPECT_EQ(args, Args{});
        else
            EXPECT_EQ(args, Args{mDoc->ActualFileName()});
    }
}

TEST_F(HandOver, TheAutomaticChoiceTriesEachRoadInTurn) {
    Keys keys;
    {
        TestSupport::StubViewer office;
        EXPECT_EQ(mDoc->Preview(), okViewerWord2000);
    }
    // This stub plays the key store's viewer. The variable set in the block below points to a
    // missing file, so the stub cannot be taken for the office program there.
    TestSupport::StubViewer viewer;
    keys.Machine(ViewerCommandKey, "", viewer.Program() + " %1");
    {
        // The office program is gone: the older one has no program here, so
        // the key store's viewer shows the file.
        TestSupport::ScopedEnv office("OUTPUTKELO_SOFFICE", mDir / "gone");
        // The automatic choice returns the road that was taken, not the value it was called with.
        EXPECT_EQ(mDoc->Preview(), okViewerWordView97);
        EXPECT_EQ(viewer.Call(1), Args{mDoc->ActualFileName()});
        // Printing has no road left.
        EXPECT_RAISES(mDoc->PrintOut(), okErrNoViewer, NoViewerText);
    }
    // A choice made by the caller has no fallback: the key store's viewer is still planted, yet
    // this one raises its own error.
    EXPECT_EQ(DocLibTest::ErrorOf([&] { mDoc->Preview(okViewerWord97); }).Number, 429);
}

TEST(Viewer, NothingFoundStillLeavesTheFileAndABadChoiceIsRefusedAfterWriting) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv temp("TEMP", dir.Path().string());
    TestSupport::ScopedEnv office("OUTPUTKELO_SOFFICE", dir / "gone");
    Keys keys;
    // Values outside the accepted range. The checks after the call show that the document is
    // finished and written although the choice is refused.
    for (okViewer choice : {okViewer(0), okViewer(5)}) {
        auto doc = Impl::Document::Create(FixedClock());
        doc->Filename(dir / "Bad.rtf");
        EXPECT_RAISES(doc->Preview(choice), okErrPropertyOutOfRange, OutOfRange("Viewer"));
        EXPECT_TRUE(doc->Finished());
        EXPECT_TRUE(fs::exists(doc->ActualFileName()));
    }
    auto doc = Impl::Document::Create(FixedClock());
    doc->Filename(dir / "None.rtf");
    EXPECT_RAISES(doc->Preview(), okErrNoViewer, NoViewerText);
    EXPECT_TRUE(fs::exists(doc->ActualFileName()));
    // Asking for the key store's viewer by name gives the same error as the automatic search, here
    // on a document that is already written.
    EXPECT_RAISES(doc->Preview(okViewerWordView97), okErrNoViewer, NoViewerText);
}

TEST(Viewer, APrinterIsTheDefaultDestinationOfThePrintingService) {
    // The rows that expect a printer from LPDEST or PRINTER have no lpstat to ask, so their answer
    // can only come from the variable.
    struct Row {
        const char *name;
        const char *lpdest;
        const char *printer;
        const char *lpstat; // nullptr: no lpstat on PATH
        int status;
        bool printer_expected;
    } rows[] = {
        {"LPDEST names one", "Office", "", nullptr, 0, true},
        {"PRINTER names one", "", "Office", nullptr, 0, true},
        {"PRINTER lp is passed over", "", "lp", "no system default destination\n", 0, false},
        {"lpstat names the default", "", "", "system default destination: Office\n", 0, true},
        {"lpstat has none", "", "", "no system default destination\n", 0, false},
        {"lpstat fails", "", "", "lpstat: Scheduler is not running.\n", 1, false},
        {"no way to ask", "", "", nullptr, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::StubViewer office;
        TestSupport::TempDir nothing;
        // Filled only for rows without lpstat, where PATH becomes an empty folder. It is declared
        // outside the branch so that the setting lasts until HasDefaultPrinter is called.
        std::optional<TestSupport::ScopedEnv> path;
        if (row.lpstat)
            office.Lpstat(row.lpstat, row.status);
        else
            path.emplace("PATH", nothing.Path().string());
        // Set in every row, even to an empty text, so that the variables of the computer running
        // the test do not decide the answer.
        TestSupport::ScopedEnv lpdest("LPDEST", row.lpdest);
        TestSupport::ScopedEnv printer("PRINTER", row.printer);
        EXPECT_EQ(Impl::HasDefaultPrinter({}), row.printer_expected);
    }
}

// The print failures a user meets, through every road that prints: each says
// what went wrong, and none of them is "no viewer".
class PrintFailure : public HandOver {
protected:
    // A process killed ends a moment after the signal, on a busy machine a
    // long moment: each is given up to five seconds.
    void ExpectNothingLeftRunning() {
        // Call this only after PrintOut has returned or thrown. It goes through the processes the
        // stub recorded and then makes sure that this process has no child left, running or ended.
        for (pid_t pid : mOffice.HungProcesses()) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (TestSupport::StubViewer::Running(pid) &&
                   std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_FALSE(TestSupport::StubViewer::Running(pid)) << pid;
        }
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child of ours is left";
    }

    TestSupport::StubViewer mOffice;
};

TEST_F(PrintFailure, WithoutAPrinterNothingIsStarted) {
    // Asked before anything is built, the answer is the same as a print's.
    EXPECT_NO_THROW(mDoc->CheckPrinter());
    mOffice.NoPrinter();
    EXPECT_RAISES(mDoc->CheckPrinter(), okErrNoPrinter, "No printer is set up on this computer.");
    for (okViewer choice : {okViewerAuto, okViewerWord2000}) {
        EXPECT_RAISES(mDoc->PrintOut(choice), okErrNoPrinter,
                      "No printer is set up on this computer.");
        EXPECT_TRUE(fs::exists(mDoc->ActualFileName()));
    }
    // The printer is checked before the print program is started, but after the document is
    // written. A preview needs no printer and still works below.
    EXPECT_EQ(mOffice.Calls(), 0);
    EXPECT_EQ(mDoc->Preview(), okViewerWord2000);
}

TEST_F(PrintFailure, AFailingPrintProgramIsReportedWithItsStatusAndErrorOutput) {
    mOffice.ExitStatus(3);
    // Seven lines, one of them blank. The message quotes the first five that are not blank, joined
    // by CR LF, so "fifth" is the last and the sixth is dropped.
    mOffice.ErrorOutput("Error: source file could not be loaded\n\n"
                        "second line\nthird\nfourth\nfifth\nsixth is not quoted\n");
    for (okViewer choice : {okViewerAuto, okViewerWord2000}) {
        EXPECT_RAISES(mDoc->PrintOut(choice), okErrPrintFailed,
                      "Printing with " + mOffice.Program() +
                          " failed with exit status 3.\r\n"
                          "Error: source file could not be loaded\r\nsecond line\r\nthird\r\n"
                          "fourth\r\nfifth");
    }
    // One start for each choice: a print that failed is not tried again by another road.
    EXPECT_EQ(mOffice.Calls(), 2);
    // Without error output the message ends with the status.
    mOffice.ErrorOutput("");
    EXPECT_RAISES(mDoc->PrintOut(), okErrPrintFailed,
                  "Printing with " + mOffice.Program() + " failed with exit status 3.");
}

TEST_F(PrintFailure, APrintProgramThatNeverEndsIsStoppedAtTheLimit) {
    mOffice.Hang();
    int waits = 0;
    mDoc->OnPrintWait([&] { ++waits; });
    EXPECT_EQ(mDoc->PrintTimeLimit(), 120);
    // Shortens the wait from the default of 120 seconds, so that the test takes about one. The
    // number appears in the message as it is.
    mDoc->PrintTimeLimit(1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_RAISES(mDoc->PrintOut(), okErrPrintTimedOut,
                  "Printing with " + mOffice.Program() +
                      " did not finish within 1 seconds, so it was stopped.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // More than five calls within the one-second limit means that the hook runs at least about
    // every 170 ms on average.
    EXPECT_GT(waits, 5) << "the client's events ran while it waited";
    ExpectNothingLeftRunning();
    EXPECT_EQ(DocLibTest::ErrorOf([&] { mDoc->PrintTimeLimit(0); }).Number,
              okErrPropertyOutOfRange);
}

TEST_F(PrintFailure, AnErrorOfTheWaitHookStopsThePrintProgramAndPassesUnchanged) {
    mOffice.Hang();
    mDoc->OnPrintWait([&] {
        // The hook throws only once the stub has recorded its start, so there is a running print
        // program to stop when the error comes.
        if (mOffice.Calls() > 0)
            throw Kelo::ErrorInfo(Kelo::errOperationAborted, "Sorvane", "Operation Aborted");
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_RAISES(mDoc->PrintOut(), Kelo::errOperationAborted, "Operation Aborted");
    // 30 seconds is far below the default limit of 120, so it was the hook's error that ended the
    // wait and not the time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The stub hangs in two processes, and the check below wants both of them gone, not just one.
    EXPECT_EQ(mOffice.HungProcesses().size(), 2u);
    ExpectNothingLeftRunning();
}
