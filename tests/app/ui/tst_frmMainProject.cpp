/*
 * Drives the commands that create, open, save, rename and close a project document through the
 * main window, then checks the files on disk, the window title, the recent list and the stored
 * dialog folder. A test queues the user's replies on a ScriptedUser first and runs the command
 * afterwards, because the checks follow as soon as the command returns. GetProject, GetMRU and
 * GetSettingsRegistry reach state that lies outside the window, so a test seeds the values it
 * later compares. Boxes and Requests collect what the program showed and asked for; they keep
 * growing until a test clears them, so the counts checked are running totals.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "EventHandler.h"
#include "Paths.h"
#include "Registry.h"
#include "ScriptedUser.h"
#include "frmMainTest.h"
#include "mdlLibraryUI.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/MRU.h"
#include "project/Project.h"
#include "services/UiHooks.h"
#include "settings/SettingsRegistry.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

// Reads the setting again at each call, so a test sees what the last command stored. The tests
// seed the same "frmMain" / "OpenDialog" value with paths such as "/kept/" to tell an untouched
// setting from a rewritten one.
std::string OpenDialogFolder() {
    return GetSettingsRegistry().ReadString("frmMain", "OpenDialog", "");
}

} // namespace

// The project document commands, each run as the menu runs it.
class tst_frmMainProject : public QObject {
    Q_OBJECT

private slots:
    void NewOnAnUnchangedProjectAsksNothing() {
        TreeWindow t;
        auto *tree = t.Window->findChild<QTreeWidget *>("tvw");
        auto *preview = t.Window->findChild<QPlainTextEdit *>("rtf");
        // The row and the preview text are planted by hand, so that finding both empty later
        // proves New cleared them. The tree given as parent owns the item, so nothing here deletes
        // it.
        new QTreeWidgetItem(tree, {"Module9.bas"});
        preview->setPlainText("Attribute VB_Name");
        // Holding the old project keeps it alive, so a new one cannot be placed at the same
        // address and the comparison of pointers below is reliable.
        const std::shared_ptr<Project> before = GetProject();
        t.Window->mnu_ToolClick("mnuProjectNew");
        QVERIFY(GetProject() != before);
        QCOMPARE(GetProject()->State(), std::int32_t(psNew));
        QCOMPARE(tree->topLevelItemCount(), 0);
        QVERIFY(preview->toPlainText().isEmpty());
        QCOMPARE(t.Window->windowTitle(), QString("[New Project] - Sorvane"));
        QVERIFY(t.User.Boxes.empty() && t.User.Requests.empty());
    }

    void SaveOfANewProjectAsksForAName() {
        TreeWindow t;
        t.Window->mnu_ToolClick("mnuProjectNew");
        t.User.CancelFileDialog();
        t.Window->mnu_ToolClick("mnuProjectSave");
        QCOMPARE(t.User.Requests.size(), std::size_t(1));
        // Read this reference before the next dialog is run: a further request is added to the
        // same list and may move the ones already stored.
        const FileDialogRequest &request = t.User.Requests[0];
        QVERIFY(request.Save);
        QCOMPARE(request.Title, QString("Save Sorvane Project As"));
        QCOMPARE(request.Filters, QStringList({"Sorvane Project (*.svk)", "All Files (*)"}));
        QCOMPARE(request.FileName, QString("New Project"));
        // The dialog asks nothing about the name as typed: it is asked about
        // once it ends in ".svk".
        QVERIFY(!request.ConfirmOverwrite && !request.MultiSelect);
        // A cancelled name dialog leaves the project new and shows no message.
        QCOMPARE(GetProject()->State(), std::int32_t(psNew));
        QVERIFY(t.User.Boxes.empty());

        // A name typed without ".svk" gets it, so the Open dialog's filter
        // shows it; the title always shows the file's name.
        const struct {
            const char *Typed;
            const char *Saved;
            // The path expected in the title, without " - Sorvane". A trailing ".svk" is dropped,
            // so "named.svk" shows as "named" and "notes.txt.svk" as "notes.txt"; ".svk" alone
            // stays whole, since dropping it would leave no file name.
            const char *Title;
        } names[] = {
            {"plain", "plain.svk", "plain"},
            {"named.svk", "named.svk", "named"},
            {".svk", ".svk", ".svk"},
            {"notes.txt", "notes.txt.svk", "notes.txt"},
        };
        // The passes share one window and one project, so each Save As starts from the name the
        // previous pass gave. The typed name is the failure message and tells which row broke.
        for (const auto &name : names) {
            t.User.ChooseFile(t.Folder / name.Typed);
            t.Window->mnu_ToolClick("mnuProjectSaveAs");
            const std::string saved = t.Folder / name.Saved;
            QVERIFY2(std::filesystem::is_regular_file(saved), name.Typed);
            QCOMPARE(GetProject()->Name(), saved);
            QCOMPARE(t.Window->windowTitle(),
                     QString::fromStdString((t.Folder / name.Title) + " - Sorvane"));
        }
        // The first row must have written "plain.svk" alone, with no second file under the name as
        // typed.
        QVERIFY(!std::filesystem::exists(t.Folder / "plain"));
    }

    // A Visual Basic project given to Open or to the command line goes into
    // a new project; saving that one never writes over the ".vbp".
    void AProjectFileOpensAsTheMemberOfANewProject() {
        TreeWindow t;
        const std::string vbp = t.Folder / "FlameTest.vbp";
        // The text holds a bracketed section, as a project document does, so a section by itself
        // must not make the file count as a document.
        const std::string text = "Type=Exe\r\nModule=M; m.bas\r\n[MS Transaction Server]\r\n"
                                 "AutoRefresh=1\r\n";
        // The module named in the project has to exist on disk; the check below expects the
        // project file to have one file of its own.
        WriteAll(t.Folder / "m.bas", "x = 1\r\n");
        WriteAll(vbp, text);
        for (const bool commandLine : {false, true}) {
            // Stays null in the Open pass, which uses the window of the fixture. In the command
            // line pass it holds a second window, destroyed at the end of the pass; the Save
            // further down picks whichever of the two applies.
            std::unique_ptr<frmMain> window;
            if (commandLine) {
                window = LoadMainWindow(vbp);
            } else {
                t.User.ChooseFile(vbp);
                t.Window->mnu_ToolClick("mnuProjectOpen");
            }
            QCOMPARE(GetProject()->State(), std::int32_t(psNew));
            QCOMPARE(GetProject()->Files().Count(), 1);
            // Items counts from 1. The new project holds the ".vbp" as its single entry, and the
            // module sits one level below, in that entry's own Files.
            QCOMPARE(GetProject()->Files().Items(1)->Name(), vbp);
            QCOMPARE(GetProject()->Files().Items(1)->Files().Count(), 1);
            // A name of its own for each pass: "a.svk" already exists in the second one, and
            // choosing it again would bring up the question about replacing a document.
            const std::string saved = t.Folder / (commandLine ? "b.svk" : "a.svk");
            t.User.ChooseFile(saved);
            (window ? *window : *t.Window).mnu_ToolClick("mnuProjectSave");
            QCOMPARE(GetProject()->Name(), saved);
            QCOMPARE(ReadAll(vbp), text);
            QVERIFY(t.User.Boxes.empty());
        }
    }

    // A document replaced since it was opened by a file that is not one is
    // never written over: Save asks for another name.
    void SaveOverAFileThatIsNoLongerAProjectDocumentAsksForAName() {
        TreeWindow t;
        const std::string replaced = "Type=Exe\r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n";
        // Replaces the document on disk while the project read from it stays open, so the name in
        // memory now leads to a foreign file.
        WriteAll(t.Path, replaced);
        // Marks the project as changed, so that finding it still dirty after the cancelled and the
        // refused save shows that neither passed for a successful one.
        GetProject()->Changed();
        // The user is told why Save asks for a name.
        t.User.Answer({vbOK});
        t.User.CancelFileDialog();
        t.Window->mnu_ToolClick("mnuProjectSave");
        const std::string told = "all.svk is no longer a Sorvane project document: another file "
                                 "has replaced it since the project was opened. Choose a name to "
                                 "save the project under.";
        QCOMPARE(t.User.Texts(), std::vector<std::string>{told});
        // Boxes starts again from zero here while Requests does not. From now on the two counts
        // differ: the second Save brings them to 2 boxes and 2 requests, the third to 3 and 3.
        t.User.Boxes.clear();
        QCOMPARE(t.User.Requests.size(), std::size_t(1));
        QVERIFY(t.User.Requests[0].Save);
        QCOMPARE(ReadAll(t.Path), replaced);
        QCOMPARE(GetProject()->Name(), t.Path);
        QVERIFY(GetProject()->Dirty());

        // Its own name again is refused with the error, and changes nothing.
        t.User.ChooseFile(t.Path);
        // Two boxes are due: the notice that the document was replaced, then, once its own name
        // has been chosen again, the refusal to write over it.
        t.User.Answer({vbOK, vbOK});
        t.Window->mnu_ToolClick("mnuProjectSave");
        QCOMPARE(t.User.Requests.size(), std::size_t(2));
        QCOMPARE(t.User.Boxes.size(), std::size_t(2));
        QCOMPARE(t.User.Boxes[0].Text, told);
        QVERIFY2(t.User.Boxes[1].Text.find("does not appear to be a Sorvane project") !=
                     std::string::npos,
                 t.User.Boxes[1].Text.c_str());
        QCOMPARE(ReadAll(t.Path), replaced);
        QCOMPARE(GetProject()->Name(), t.Path);
        QVERIFY(GetProject()->Dirty());

        // Nothing exists under this name, so the notice is the one box to answer and the save goes
        // through.
        const std::string other = t.Folder / "other.svk";
        t.User.ChooseFile(other);
        t.User.Answer({vbOK});
        t.Window->mnu_ToolClick("mnuProjectSave");
        QCOMPARE(t.User.Requests.size(), std::size_t(3));
        QVERIFY(Project::IsProjectDocument(other));
        QCOMPARE(GetProject()->Name(), other);
        QVERIFY(!GetProject()->Dirty());
        // A project document again: Save writes it without asking.
        GetProject()->Changed();
        t.Window->mnu_ToolClick("mnuProjectSave");
        QCOMPARE(t.User.Requests.size(), std::size_t(3));
        QVERIFY(!GetProject()->Dirty());
        // Four Saves have run by now and the file that took the document's place still has its
        // bytes. The last Save added neither a box nor a request, so both totals stay at 3.
        QCOMPARE(ReadAll(t.Path), replaced);
        QCOMPARE(t.User.Boxes.size(), std::size_t(3));
        QVERIFY(t.User.Done());
    }

    void SaveAsStartsOnTheFullPathAndRemembersTheNewOne() {
        TreeWindow t;
        const std::string copy = t.Folder / "sub/copy.svk";
        std::filesystem::create_directories(t.Folder / "sub");
        // A folder unrelated to the project shows where the two parts of the request come from:
        // the directory from this setting, the file name from the full path of the open document.
        GetSettingsRegistry().WriteString("frmMain", "OpenDialog", "/elsewhere/");
        t.User.ChooseFile(copy);
        t.Window->mnu_ToolClick("mnuProjectSaveAs");
        QCOMPARE(t.User.Requests.at(0).FileName, QString::fromStdString(t.Path));
        QCOMPARE(t.User.Requests.at(0).Directory, QString("/elsewhere/"));
        QCOMPARE(GetProject()->Name(), copy);
        // The recent list counts from 1 with the newest first, so the copy pushes the document it
        // was made from down to 2.
        QCOMPARE(GetMRU().File(1), copy);
        QCOMPARE(GetMRU().File(2), t.Path);
        // The stored folder ends with a slash and is that of the file just saved, no longer the
        // seeded one.
        QCOMPARE(OpenDialogFolder(), t.Folder / "sub/");
        QVERIFY(!GetProject()->Dirty());
        QVERIFY(std::filesystem::is_regular_file(copy));
    }

    // Save As into a folder that cannot take the document names that folder,
    // with the program as the source, never the temporary file.
    void SaveAsIntoAFolderThatIsNotThereNamesTheFolder() {
        TreeWindow t;
        // A plain file used as a folder gives a parent that exists but cannot hold anything, while
        // "nowhere" does not exist at all. Both must lead to the same message.
        WriteAll(t.Folder / "file", "");
        for (const char *folder : {"nowhere", "file"}) {
            t.User.Boxes.clear();
            t.User.ChooseFile(t.Folder / (std::string(folder) + "/copy.svk"));
            t.User.Answer({vbOK});
            t.Window->mnu_ToolClick("mnuProjectSaveAs");
            QCOMPARE(t.User.Boxes.size(), std::size_t(1));
            const std::string &text = t.User.Boxes[0].Text;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the text begins with the message, for example "Path not found: ", the path of
            // "nowhere", a slash and a line break.
            QVERIFY2(text.rfind("Path not found: " + (t.Folder / folder) + "/\r\n", 0) == 0,
                     text.c_str());
            QVERIFY2(text.find(" Source: Sorvane\r\n") != std::string::npos, text.c_str());
            QVERIFY2(text.find("~svk") == std::string::npos, text.c_str());
            QCOMPARE(GetProject()->Name(), t.Path);
        }
    }

    // A document missing one of its entries (its folder unavailable for a
    // while): the notice says the next save drops it.
    void AMissingEntryIsAnnouncedAsDroppedAtTheNextSave() {
        IsolatedSettings settings;
        TempDir folder;
        // The folder "away" is never created, so the entry listed in the document cannot be found
        // when it is loaded.
        const std::string gone = folder / "away/Gone.bas";
        const std::string document = folder / "p.svk";
        WriteAll(document, "[Main]\r\nName=Sorvane\r\nVersion=1.0.0\r\n[Files]\r\nCount=1\r\n"
                           "File1 Type=Code\r\nFile1 Name=" +
                               gone + "\r\n");
        // The reply has to be in place before the window is loaded, because the notice comes up
        // during loading. Locals are destroyed in reverse order, so the window goes before the
        // user, the folder and the settings.
        ScriptedUser user({vbOK});
        auto window = LoadMainWindow(document);
        QCOMPARE(user.Texts(),
                 std::vector<std::string>{
                     gone + " not found, it will be removed from the project next time you save."});
        QCOMPARE(GetProject()->Name(), document);
    }

    // A document named after a Visual Basic project shows its whole name:
    // without ".svk" the title would name the project itself.
    void ADocumentNamedAfterAProjectKeepsItsExtensionInTheTitle() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        const std::string path = CopyTreeProject(folder, "x.vbp.svk");
        auto window = LoadMainWindow(path);
        // Unlike "notes.txt.svk", which is shown as "notes.txt", this name keeps its ending: cut
        // short it would read "x.vbp", the name of another kind of file.
        QCOMPARE(window->windowTitle(), QString::fromStdString(path + " - Sorvane"));
    }

    // The project keeps its old name when nothing could be written under the new one.
    void AFailedSaveAsChangesNothing() {
        TreeWindow t;
        WriteAll(t.Folder / "file", "");
        GetSettingsRegistry().WriteString("frmMain", "OpenDialog", "/before/");
        // The project must be dirty beforehand, or the check that it is still dirty after the
        // failure would prove nothing.
        GetProject()->Changed();
        const std::shared_ptr<Project> before = GetProject();
        t.User.ChooseFile(t.Folder / "file/inside.svk");
        t.User.Answer({vbOK});
        t.Window->mnu_ToolClick("mnuProjectSaveAs");
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QCOMPARE(GetProject(), before);
        QCOMPARE(GetProject()->Name(), t.Path);
        QCOMPARE(GetProject()->State(), std::int32_t(psOpened));
        QVERIFY(GetProject()->Dirty());
        // The one entry is the document that was opened; the name that could not be written must
        // not join the list.
        QCOMPARE(GetMRU().Count(), 1);
        QCOMPARE(OpenDialogFolder(), std::string("/before/"));
        QCOMPARE(t.Window->windowTitle(),
                 QString::fromStdString(StripProjectExtension(t.Path) + " - Sorvane"));
        QVERIFY(t.User.Done());
    }

    void OpenReadsTheChosenDocumentAfresh() {
        TreeWindow t;
        GetSettingsRegistry().WriteString("frmMain", "OpenDialog", t.Folder / "");
        const std::shared_ptr<Project> before = GetProject();
        t.User.ChooseFile(t.Path);
        t.Window->mnu_ToolClick("mnuProjectOpen");
        const FileDialogRequest &request = t.User.Requests.at(0);
        QVERIFY(!request.Save && request.FileMustExist && !request.MultiSelect);
        QCOMPARE(request.Title, QString("Open Sorvane Project"));
        QCOMPARE(request.Filters, QStringList({"Sorvane Projects (*.svk)", "All Files (*)"}));
        QCOMPARE(request.Directory, QString::fromStdString(t.Folder / ""));
        // The path is the same as before, yet the project must be another object, which shows that
        // the document was read again and the open one was not simply kept.
        QVERIFY(GetProject() != before);
        QCOMPARE(GetProject()->Name(), t.Path);
        QCOMPARE(GetProject()->State(), std::int32_t(psOpened));

        // Cancel changes nothing, the stored folder included.
        GetSettingsRegistry().WriteString("frmMain", "OpenDialog", "/kept/");
        const std::shared_ptr<Project> opened = GetProject();
        t.User.CancelFileDialog();
        t.Window->mnu_ToolClick("mnuProjectOpen");
        QCOMPARE(GetProject(), opened);
        QCOMPARE(OpenDialogFolder(), std::string("/kept/"));
        QVERIFY(t.User.Boxes.empty() && t.User.Done());
    }

    // Every command that replaces the project asks once, before anything
    // else, and that one answer holds: No discards the changes and never
    // writes the document.
    void EachReplacingCommandAsksOnceFirst() {
        TreeWindow t;
        const std::string saved = ReadAll(t.Path);
        const std::string other = CopyTreeProject(t.Folder, "other.svk");
        // The order matters: the file added last comes first, so the other document lands in
        // second place, where the mnuProjectMRU2 command below expects it.
        GetMRU().AddFile(other);
        GetMRU().AddFile(t.Path);
        // Each command, told whether the user will go on past the question.
        const struct {
            const char *What;
            std::function<void(bool)> Run;
            // A reference, so the strings it is bound to must outlive the table; both are declared
            // before it.
            const std::string &Opened;
        } commands[] = {
            {"Open",
             [&](bool goesOn) {
                 // The file is queued only when the question will be passed. After Cancel no
                 // dialog opens, and an unused choice would be left over for a later one.
                 if (goesOn)
                     t.User.ChooseFile(t.Path);
                 t.Window->mnu_ToolClick("mnuProjectOpen");
             },
             t.Path},
            {"a recent project", [&](bool) { t.Window->mnu_ToolClick("mnuProjectMRU2"); }, other},
            {"a dropped document", [&](bool) { Handle([&] { t.Window->OpenProject(t.Path); }); },
             t.Path},
        };
        for (const auto &command : commands) {
            GetProject()->Changed();
            // Built anew in each pass because the open project changes: the first two passes ask
            // about "all.svk", and the third about "other.svk", which the recent project row has
            // opened.
            const std::string question =
                "Save changes to \"" + Kelo::GetFileName(GetProject()->Name()) + "\"?";
            t.User.Answer({vbCancel});
            command.Run(false);
            // Cancel must end the command before a file dialog appears, with the changes still
            // pending.
            QVERIFY2(t.User.Requests.empty(), command.What);
            QVERIFY2(GetProject()->Dirty(), command.What);

            t.User.Answer({vbNo});
            command.Run(true);
            // One question from the cancelled run and one from the run answered No. A third would
            // mean that a command asked twice.
            QCOMPARE(t.User.Texts(), (std::vector<std::string>{question, question}));
            QVERIFY2(t.User.Done(), command.What);
            QCOMPARE(GetProject()->Name(), command.Opened);
            QVERIFY(!GetProject()->Dirty());
            QCOMPARE(ReadAll(t.Path), saved);
            t.User.Boxes.clear();
            t.User.Requests.clear();
        }

        // New asks the same one question of a new project.
        t.Window->mnu_ToolClick("mnuProjectNew");
        GetProject()->Changed();
        t.User.Answer({vbNo});
        t.Window->mnu_ToolClick("mnuProjectNew");
        QCOMPARE(t.User.Texts(), std::vector<std::string>{"Save changes to the new project?"});
        QVERIFY(t.User.Done());
    }

    void ABadChoiceLeavesTheProjectAsItWas() {
        TreeWindow t;
        // The length is given because the data begins with a NUL byte; built from the bare
        // literal, the string would be empty.
        WriteAll(t.Folder / "binary.svk", std::string("\x00\x01\x02\xff", 4));
        // A Visual Basic project under the document extension: the ending alone must not get it
        // accepted. The folder made below carries the same ending and must fail as well.
        WriteAll(t.Folder / "renamed.svk",
                 ReadAll(std::string(SORVANE_FIXTURES_DIR) + "/project/tree/P3.vbp"));
        std::filesystem::create_directories(t.Folder / "folder.svk");
        GetSettingsRegistry().WriteString("frmMain", "OpenDialog", "/kept/");
        const std::shared_ptr<Project> before = GetProject();
        for (const std::string &path :
             {t.Folder / "binary.svk", t.Folder / "renamed.svk", t.Folder / "folder.svk"}) {
            t.User.ChooseFile(path);
            t.User.Answer({vbOK});
            t.Window->mnu_ToolClick("mnuProjectOpen");
            QVERIFY2(t.User.Done(), path.c_str());
            QVERIFY2(GetProject() == before, path.c_str());
            QVERIFY2(OpenDialogFolder() == "/kept/", path.c_str());
        }
        // None of the three refused paths may enter the recent list, which still holds just the
        // document opened at the start.
        QCOMPARE(GetMRU().Count(), 1);
    }

    void ADeletedRecentProjectIsNotFound() {
        TreeWindow t;
        const std::string gone = CopyTreeProject(t.Folder, "gone.svk");
        // Opening the two in this order puts the one about to be deleted in second place, so
        // mnuProjectMRU2 refers to it. The file is removed only after it is listed.
        t.Window->OpenProject(gone);
        t.Window->OpenProject(t.Path);
        std::filesystem::remove(gone);
        const std::shared_ptr<Project> before = GetProject();
        // Named, and offered for removal from the list: No keeps it there.
        t.User.Answer({vbNo, vbYes});
        t.Window->mnu_ToolClick("mnuProjectMRU2");
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY2(t.User.Boxes[0].Text.find(gone + " was not found") != std::string::npos,
                 t.User.Boxes[0].Text.c_str());
        QCOMPARE(GetProject(), before);
        QCOMPARE(GetMRU().Count(), 2);
        t.Window->mnu_ToolClick("mnuProjectMRU2");
        QCOMPARE(GetMRU().Count(), 1);
        QCOMPARE(GetMRU().File(1), t.Path);
        QVERIFY(!ToolAction(*t.Window, "mnuProjectMRU2").isVisible());
        QCOMPARE(GetProject(), before);
    }

    void CloseAsksAndKeepsTheObject() {
        TreeWindow t;
        const std::shared_ptr<Project> before = GetProject();
        GetProject()->Changed();
        t.User.Answer({vbCancel});
        t.Window->mnu_ToolClick("mnuProjectClose");
        QCOMPARE(GetProject()->State(), std::int32_t(psOpened));

        t.User.Answer({vbNo});
        t.Window->mnu_ToolClick("mnuProjectClose");
        // Close keeps the project object and changes its state, whereas New and Open put another
        // object in its place. The first attempt, answered with Cancel, left it open.
        QCOMPARE(GetProject(), before);
        QCOMPARE(GetProject()->State(), std::int32_t(psClosed));
        QCOMPARE(t.Window->windowTitle(), QString("Sorvane"));
        QCOMPARE(t.User.Texts(), (std::vector<std::string>{"Save changes to \"all.svk\"?",
                                                           "Save changes to \"all.svk\"?"}));
    }
};

// Supplies the main function that runs the private slots as tests. The class with Q_OBJECT is
// defined in this source file, so the generated moc code has to be included after it; without that
// its meta-object would be undefined at link time.
QTEST_MAIN(tst_frmMainProject)
#include "tst_frmMainProject.moc"
