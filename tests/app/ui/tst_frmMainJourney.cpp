/*
 * Drives a real main window through four scenarios with Qt Test and checks the outcome in the
 * widgets, in the current project and in the files on disk. Each slot sets up its own settings,
 * temporary folder and scripted user before it loads a window, so no slot builds on another's
 * results. Answers, chosen files and dialog handlers are queued before the action that asks for
 * them, because the question comes up while that action is still running. The user's Done() then
 * confirms that the script was used up.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "Paths.h"
#include "RecordingLauncher.h"
#include "RtfCheck.h"
#include "ScriptedUser.h"
#include "StubViewer.h"
#include "format/FormatOptions.h"
#include "frmMainTest.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

using namespace Sorvane;
using namespace TestSupport;

// A user's way through the main window, driven only through its menus, keys
// and close box. Each window feature adds its steps here.
class tst_frmMainJourney : public QObject {
    Q_OBJECT

private slots:
    // Two windows run in turn over the same settings. The inner block destroys the first before
    // the second loads, so the second can know the placement and the recent project only from what
    // was stored.
    void OpenSaveCloseAndComeBack() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string path = CopyTreeProject(folder);
        ScriptedUser user;
        QRect placement;
        {
            auto window = LoadMainWindow(path);
            window->show();
            window->activateWindow();
            // Shortcuts reach only an active window, so the Ctrl+S below would be lost if the test
            // did not wait here.
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            window->setGeometry(60, 40, 640, 420);
            // The geometry is read back instead of reusing the four numbers, since the window may
            // not get exactly the rectangle it asked for.
            placement = window->geometry();
            QAction &save = ToolAction(*window, "mnuProjectSave");
            QVERIFY(!save.isEnabled());

            // Real edits come with the tree; here the model is told it changed.
            GetProject()->Changed();
            QVERIFY(save.isEnabled());
            // Read after Changed() but ahead of the key press, so the difference found below comes
            // from the save alone and not from marking the project as changed.
            const std::string before = ReadAll(path);
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
            const std::string saved = ReadAll(path);
            QVERIFY(saved != before);
            QVERIFY(!save.isEnabled());

            GetProject()->Changed();
            // Cancel must keep both the window and the unsaved state: the second close() has to
            // ask again, which is why the same question is expected twice. No then closes and
            // leaves the file as Ctrl+S wrote it.
            user.Answer({vbCancel});
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
            user.Answer({vbNo});
            QVERIFY(window->close());
            QCOMPARE(ReadAll(path), saved);
            QCOMPARE(user.Texts(), (std::vector<std::string>{"Save changes to \"all.svk\"?",
                                                             "Save changes to \"all.svk\"?"}));
        }

        // Without a path the load brings up a file chooser, so its cancellation has to be queued
        // first.
        user.CancelChooser();
        auto window = LoadMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->geometry(), placement);
        QMenu *project = Menu(*window, "mnuProject");
        QAction &first = ToolAction(*window, "mnuProjectMRU1");
        // An action can exist and have the right text without being in the menu, so membership and
        // visibility are checked separately.
        QVERIFY(project->actions().contains(&first));
        QVERIFY(first.isVisible());
        QCOMPARE(first.text(), "&1 " + QString::fromStdString(path));
        QVERIFY(user.Done());
    }

    // Format from the Run menu: the backup question, Yes, and every source
    // rewritten with its backup beside it.
    void FormatFromTheRunMenu() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string path = CopyTreeFixture(folder);
        ScriptedUser user;
        auto window = LoadMainWindow(path);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The positions in this list matter to the end of the test: files[0] gets an older backup,
        // files[1] gets badly laid out text, and the others stay as copied.
        const std::vector<std::string> files = GetProject()->AllFiles();
        QVERIFY(files.size() >= 2);
        const FormatOptions &options = GetProject()->FormatOptions();
        QVERIFY(options.Backup());
        // This one planted backup is what brings up the question, and it accounts for the single
        // row counted in the dialog.
        WriteAll(options.MakeBackupName(files[0]), "an older backup");
        // Bare \n line ends and an unindented MsgBox: formatting must add four spaces yet keep \n.
        WriteAll(files[1], "Attribute VB_Name = \"Bad\"\nSub Main()\nMsgBox \"hi\"\nEnd Sub\n");
        // Taken after both writes above, so before[1] holds the bad text and can be compared with
        // its backup later.
        std::vector<std::string> before;
        for (const std::string &file : files)
            before.push_back(ReadAll(file));
        int rows = 0;
        // The handler runs inside trigger(), while the dialog is open. It copies the row count out
        // because the dialog need not exist once trigger() returns.
        user.OnDialog("frmBackupFormat", [&](QDialog &dialog) {
            rows = dialog.findChild<QTreeWidget *>("lvw")->topLevelItemCount();
            ScriptedUser::Click(dialog, "cmdYes");
        });

        QMenu *run = Menu(*window, "mnuRun");
        QVERIFY(run->actions().contains(&ToolAction(*window, "mnuRunFormat")));
        ToolAction(*window, "mnuRunFormat").trigger();

        QVERIFY(user.Done());
        QCOMPARE(rows, 1);
        QVERIFY(user.Boxes.empty());
        const std::string bad = ReadAll(files[1]);
        // Each file keeps the line end it uses.
        QVERIFY(bad.find("\n    MsgBox \"hi\"\n") != std::string::npos);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string text = ReadAll(files[i]);
            // Files that are not Visual Basic sources stay as they were.
            if (FileTypeOf(files[i]) == ftOther) {
                QCOMPARE(text, before[i]);
                QVERIFY(!std::filesystem::exists(options.MakeBackupName(files[i])));
                continue;
            }
            // Each \n must follow a \r, except in files[1]. There the left side is false and i !=
            // 1 is false too, so the two agree. The at > 0 test keeps a leading \n from reading
            // before the text.
            for (std::size_t at = text.find('\n'); at != std::string::npos;
                 at = text.find('\n', at + 1))
                QVERIFY2((at > 0 && text[at - 1] == '\r') == (i != 1), files[i].c_str());
            // A file already as the options want it is left as it is, its
            // backup too.
            const std::string backup = ReadAll(options.MakeBackupName(files[i]));
            // An unchanged files[0] keeps "an older backup", and another unchanged file must read
            // back an empty backup. A changed file's backup holds its text from before the run,
            // which for files[0] means the older one was replaced.
            if (text == before[i])
                QCOMPARE(backup, i == 0 ? std::string("an older backup") : std::string());
            else
                QCOMPARE(backup, before[i]);
        }
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            QVERIFY2(!entry.path().filename().string().starts_with("~svk"), entry.path().c_str());

        // Ctrl+P, then Preview from the Run menu: both reach the viewer with
        // the project's listing.
        StubViewer viewer;
        // So far the window was only waited for until exposed, and a dialog has been open since.
        // Ctrl+P needs it active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(viewer.Call(1).back(), folder / "all.rtf");
        ToolAction(*window, "mnuRunPreview").trigger();
        QCOMPARE(viewer.Call(2).back(), folder / "all.rtf");
        QCOMPARE(RtfProblems(ReadAll(folder / "all.rtf")), std::vector<std::string>{});
        QVERIFY(user.Boxes.empty());
        QVERIFY(window->close());
    }

    // Follows one window through new, save, close, open, clear and reopen, while the recent list
    // builds up from one step to the next.
    void NewSaveAsOpenAndRecent() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string fixture = CopyTreeProject(folder);
        const std::string first = folder / "first.svk";
        const std::string second = folder / "second.svk";
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto key = [&](Qt::Key k) { QTest::keyClick(window.get(), k, Qt::ControlModifier); };
        // Looks the action up on each call, so it gives the text as it is now and not as it was
        // before the list moved.
        auto menuItem = [&](const char *tool) { return ToolAction(*window, tool).text(); };

        key(Qt::Key_N);
        QCOMPARE(window->windowTitle(), QString("[New Project] - Sorvane"));

        // Saving a new project asks for its name first.
        user.ChooseFile(first);
        key(Qt::Key_S);
        QCOMPARE(user.Requests.size(), std::size_t(1));
        QCOMPARE(user.Requests[0].Title, QString("Save Sorvane Project As"));
        QCOMPARE(user.Requests[0].FileName, QString("New Project"));
        // A separate Project reads the file back, so the check rests on what reached the disk and
        // not on the window's own copy.
        auto reread = std::make_shared<Project>();
        reread->Init();
        reread->OpenFile(first);
        QCOMPARE(reread->State(), std::int32_t(psOpened));
        QCOMPARE(menuItem("mnuProjectMRU1"), "&1 " + QString::fromStdString(first));
        // The title is the full path with .svk dropped, followed by the program name.
        QCOMPARE(window->windowTitle(), QString::fromStdString(folder / "first - Sorvane"));

        // A changed new project, closed with Yes, is saved under the name given.
        key(Qt::Key_N);
        GetProject()->Changed();
        // Two prompts come from one Close: first the save question, then, as the project has no
        // file yet, the chooser for its name.
        user.Answer({vbYes});
        user.ChooseFile(second);
        ToolAction(*window, "mnuProjectClose").trigger();
        QVERIFY(std::filesystem::exists(second));
        QCOMPARE(GetProject()->State(), std::int32_t(psClosed));
        QCOMPARE(window->windowTitle(), QString("Sorvane"));

        user.ChooseFile(fixture);
        key(Qt::Key_O);
        QCOMPARE(user.Requests.back().Title, QString("Open Sorvane Project"));
        QCOMPARE(user.Requests.back().Directory, QString::fromStdString(folder / ""));
        QCOMPARE(GetProject()->Name(), fixture);

        // Files > Clear, then Ctrl+O answered No once: the emptied project
        // is dropped, never written over the document opened again.
        const std::string kept = ReadAll(fixture);
        const int files = GetProject()->Files().Count();
        user.Answer({vbYes});
        ToolAction(*window, "mnuFilesClear").trigger();
        QCOMPARE(GetProject()->Files().Count(), 0);
        user.Answer({vbNo});
        user.ChooseFile(fixture);
        key(Qt::Key_O);
        QCOMPARE(ReadAll(fixture), kept);
        QCOMPARE(GetProject()->Files().Count(), files);
        QVERIFY(!GetProject()->Dirty());

        // The fixture was opened twice but takes one entry, so the order is fixture, second,
        // first. Picking entry 2 moves second.svk to the top.
        QCOMPARE(menuItem("mnuProjectMRU2"), "&2 " + QString::fromStdString(second));
        ToolAction(*window, "mnuProjectMRU2").trigger();
        QCOMPARE(GetProject()->Name(), second);
        QCOMPARE(menuItem("mnuProjectMRU1"), "&1 " + QString::fromStdString(second));
        // Three questions in total: Ctrl+N after the save and the switch to second.svk ask
        // nothing, since nothing was unsaved then.
        QCOMPARE(user.Texts(), (std::vector<std::string>{"Save changes to the new project?",
                                                         "Do you wish to remove all files?",
                                                         "Save changes to \"all.svk\"?"}));
        QVERIFY(user.Done());
    }

    void FilesFromMenusKeysAndDrops() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string path = CopyTreeProject(folder);
        ScriptedUser user;
        RecordingLauncher launcher;
        // The unindented x=1 gives the formatter something to change, so the raw and the formatted
        // preview can be told apart.
        const std::string source = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx=1\r\nEnd Sub\r\n";
        for (const char *name : {"b.bas", "a.bas", "c.bas"})
            WriteAll(folder / name, source);
        const auto inFolder = [&](const char *name) {
            return QString::fromStdString(folder / name);
        };
        auto window = LoadMainWindow(path);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto &tree = *window->findChild<QTreeWidget *>("tvw");
        auto &preview = *window->findChild<QPlainTextEdit *>("rtf");
        const auto roots = [&] {
            QStringList texts;
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                texts << tree.topLevelItem(i)->text(0);
            return texts;
        };

        // Chosen as b, a but expected as a, b, ahead of G.vbg. The order ignores case: by
        // character code, G would come before a.
        user.ChooseFiles({inFolder("b.bas"), inFolder("a.bas")}, 7);
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(roots(),
                 (QStringList{"a.bas", "b.bas", "G.vbg", "Module9.bas", "notes.txt", "P2.vbp"}));
        QTreeWidgetItem *a = tree.findItems("a.bas", Qt::MatchExactly)[0];
        // Item views take mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates, so the click must go there and not to the tree itself.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(a).center());
        QTest::qWait(100);
        // The text may arrive some time after the click, hence the retrying compare. The edit box
        // reports line breaks as \n, so \r\n is folded before comparing.
        QTRY_COMPARE(preview.toPlainText(), QString::fromStdString(source).replace("\r\n", "\n"));

        // The option changes what the preview shows, and the file on disk must keep its original
        // text.
        window->mnu().ToolNamed("mnuOptionsPreview").Action().trigger();
        QVERIFY(preview.toPlainText() != QString::fromStdString(source).replace("\r\n", "\n"));
        QCOMPARE(ReadAll(folder / "a.bas"), source);

        // The drag events only point to this data and do not own it, so it has to outlive both of
        // them. sendEvent() returns after delivery, which allows the delete right after the drop.
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(folder / "c.bas"))});
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop({5, 5}, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &drop);
        delete data;
        // value(0) yields null on an empty list, so a failed drop is reported by the check below
        // instead of crashing on an index.
        QTreeWidgetItem *c = tree.findItems("c.bas", Qt::MatchExactly).value(0);
        QVERIFY(c);
        tree.setCurrentItem(c);
        tree.setFocus();
        // Del asks before a whole entry leaves the project.
        user.Answer({vbYes});
        QTest::keyClick(&tree, Qt::Key_Delete);
        QVERIFY(tree.findItems("c.bas", Qt::MatchExactly).isEmpty());

        const std::string helpFile = folder / "SorvaneKelo.chm";
        WriteAll(Kelo::HtmlHelpPage(helpFile), "<html></html>");
        const std::string savedHelp = ProgramErrors().HelpFile;
        // The help file is program-wide state. It is put back before the compare, because a
        // failing QCOMPARE leaves the slot at once and would skip the restore.
        ProgramErrors().HelpFile = helpFile;
        QTest::keyClick(window.get(), Qt::Key_F1);
        ProgramErrors().HelpFile = savedHelp;
        QCOMPARE(launcher.Urls, QList<QUrl>{HelpPageUrl(helpFile, 0)});

        // The first Yes confirms the clear, and the second waits for the save question at close().
        user.Answer({vbYes, vbYes});
        window->mnu_ToolClick("mnuFilesClear");
        QCOMPARE(tree.topLevelItemCount(), 0);
        user.ChooseFiles({inFolder("a.bas"), inFolder("b.bas")});
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(window->close());
        const std::string saved = ReadAll(path);
        QVERIFY(saved.find("a.bas") != std::string::npos);
        QVERIFY(saved.find("b.bas") != std::string::npos);
        // The saved project must hold the new entries in place of the old ones, not added to them.
        QVERIFY(saved.find("G.vbg") == std::string::npos);
        QVERIFY(user.Done());
    }
};

// Supplies main() and runs the slots. The .moc include must follow because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(tst_frmMainJourney)
#include "tst_frmMainJourney.moc"
