#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QtTest>

#include "ScriptedUser.h"
#include "frmMainTest.h"
#include "project/Files.h"
#include "project/Project.h"
#include "services/UiHooks.h"

using namespace Sorvane;
using namespace TestSupport;

// A user's way through Save As and Open with the names of files that are not
// project documents, driven through the menus and keys: a document always
// goes under a name of its own ending in ".svk", and nothing else of the
// user's is ever written over.
class tst_frmMainJourneySaveAs : public QObject {
    Q_OBJECT

private slots:
    void SaveAsOverOtherFilesKeepsThem() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string path = CopyTreeProject(folder);
        ScriptedUser user;
        // A Visual Basic project that happens to hold a [Main] section.
        const std::string vbp = folder / "Sample.vbp";
        const std::string vbpText = "[Main]\r\nType=Exe\r\nModule=M; m.bas\r\n";
        WriteAll(folder / "m.bas", "Attribute VB_Name = \"M\"\r\n");
        WriteAll(vbp, vbpText);
        WriteAll(folder / "x.txt", "my notes\n");
        WriteAll(folder / "x", "[Window]\nLeft=0\n");
        auto window = LoadMainWindow(path);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QAction &saveAs = ToolAction(*window, "mnuProjectSaveAs");
        const auto recent = [&] { return ToolAction(*window, "mnuProjectMRU1").text(); };

        // Picked under "All Files" and answered at once: the document goes
        // beside the project, which stays as it was.
        user.ChooseFiles({QString::fromStdString(vbp)}, 2);
        saveAs.trigger();
        QCOMPARE(ReadAll(vbp), vbpText);
        QCOMPARE(GetProject()->Name(), vbp + ".svk");
        QVERIFY(Project::IsProjectDocument(vbp + ".svk"));
        QCOMPARE(recent(), "&1 " + QString::fromStdString(vbp + ".svk"));

        // Typed names of other files, with and without an extension.
        for (const char *typed : {"x.txt", "x"}) {
            const std::string before = ReadAll(folder / typed);
            user.ChooseFile(folder / typed);
            saveAs.trigger();
            QCOMPARE(ReadAll(folder / typed), before);
            QCOMPARE(GetProject()->Name(), (folder / typed) + ".svk");
            QVERIFY(Project::IsProjectDocument((folder / typed) + ".svk"));
        }
        QVERIFY(user.Boxes.empty());

        // Another document: one question about it; No keeps it, Yes replaces it.
        const std::string other = folder / "other.svk";
        WriteAll(other, "[Main]\r\nName=Sorvane\r\n");
        user.ChooseFile(other);
        user.Answer({vbNo});
        saveAs.trigger();
        QCOMPARE(ReadAll(other), std::string("[Main]\r\nName=Sorvane\r\n"));
        QCOMPARE(GetProject()->Name(), (folder / "x") + ".svk");
        user.ChooseFile(other);
        user.Answer({vbYes});
        saveAs.trigger();
        QCOMPARE(GetProject()->Name(), other);
        QVERIFY(ReadAll(other).find("[Files]") != std::string::npos);
        QCOMPARE(user.Texts(), (std::vector<std::string>{
                                   "other.svk already exists.\nDo you want to replace it?",
                                   "other.svk already exists.\nDo you want to replace it?"}));
        QCOMPARE(user.Boxes[0].Style & vbButtonsMask, vbYesNo);

        // A file named as a document that is none: the error, and nothing
        // written.
        const std::string notes = folder / "notes.svk";
        WriteAll(notes, "my notes\n");
        user.ChooseFile(notes);
        user.Answer({vbOK});
        saveAs.trigger();
        QCOMPARE(ReadAll(notes), std::string("my notes\n"));
        QCOMPARE(GetProject()->Name(), other);
        QVERIFY2(user.Boxes.back().Text.find("does not appear to be a Sorvane project") !=
                     std::string::npos,
                 user.Boxes.back().Text.c_str());

        // Opened again, the Visual Basic project is the member of a new
        // project, whatever sections it holds.
        user.ChooseFile(vbp);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(GetProject()->State(), std::int32_t(psNew));
        QCOMPARE(GetProject()->Files().Count(), 1);
        user.Answer({vbNo});
        QVERIFY(window->close());
        QCOMPARE(ReadAll(vbp), vbpText);
        QVERIFY(user.Done());
    }
};

QTEST_MAIN(tst_frmMainJourneySaveAs)
#include "tst_frmMainJourneySaveAs.moc"
