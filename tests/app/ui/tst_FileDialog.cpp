/*
 * Checks a file dialog class at two levels. The earlier tests set options on FileDialog and read
 * what it makes of a scripted answer, so ScriptedUser must hold its answers before ShowOpen or
 * ShowSave runs. The last two hand a FileDialogRequest straight to QtUiPrompts, which shows Qt's
 * own dialog and blocks; the steps to run inside it are armed with WhenDialogShown beforehand.
 */
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "FileDialog.h"
#include "ScriptedUser.h"
#include "TempDir.h"
#include "UiPrompts.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

using Strings = std::vector<std::string>;

// Runs act on Qt's file dialog once it is shown, then closes it if act left
// it open.
void WhenDialogShown(const std::function<void(QFileDialog &)> &act) {
    // On the heap, with act copied into the lambda, because this function returns before the
    // dialog exists. The dialog's modal event loop fires the timer.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before act runs: act may let events through, and another tick would then start
        // it again.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        // A failed QCOMPARE leaves act but not the dialog; rejecting it here ends the modal loop,
        // so the test cannot hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

} // namespace

class tst_FileDialog : public QObject {
    Q_OBJECT

private slots:
    void FiltersTakeQtsForm() {
        // A label without parentheses gets the patterns added, with spaces for semicolons. A label
        // that already has them stands as it is, except that *.* becomes *, since as a wildcard
        // *.* demands a dot in the name. Without a bar there are no patterns, hence the empty
        // parentheses.
        const std::pair<const char *, const char *> rows[] = {
            {"Sorvane Projects (*.svk)|*.svk", "Sorvane Projects (*.svk)"},
            {"Sorvane Project (*.svk)|*.svk", "Sorvane Project (*.svk)"},
            {"All Files (*.*)|*.*", "All Files (*)"},
            {"All Files|*.*", "All Files (*)"},
            {"Visual Basic Files|*.vbg;*.vbp;*.bas", "Visual Basic Files (*.vbg *.vbp *.bas)"},
            {"Forms (*.frm;*.frx)|*.frm;*.frx", "Forms (*.frm;*.frx)"},
            {"Text", "Text ()"},
        };
        for (const auto &[row, qt] : rows)
            QCOMPARE(ToQtFilter(row), QString(qt));
    }

    void FlagsWordFollowsTheOptions() {
        FileDialog dlg;
        QCOMPARE(dlg.Flags(), 0x40000); // no long names until Init
        dlg.Init();
        QCOMPARE(dlg.Flags(), 0x284804);
        dlg.LongNames(false);
        // LongNames swaps two bits: off clears 0x200000 and sets 0x40000, on does the reverse. The
        // low part 0x4804 stays.
        QCOMPARE(dlg.Flags(), 0xC4804);
        dlg.LongNames(true);
        dlg.MultiSelect(true);
        dlg.FileMustExist(true);
        dlg.OverwritePrompt(true);
        dlg.ReadOnly(true);
        QCOMPARE(dlg.Flags(), 0x284804 | 0x200 | 0x1000 | 0x2 | 0x1);
        QVERIFY(!dlg.ExtensionDifferent());
    }

    void ChoicesComeBackAsFolderAndNames() {
        struct Row {
            const char *Name;
            QStringList Paths;
            std::string Directory;
            Strings FileNames;
            std::string FileName;
        };
        // Directory ends in a slash, but inside a FileName of several files the folder has none,
        // except for the root. Files of two folders share no folder, so Directory is empty and the
        // names are full paths. The explicit lengths keep the embedded nulls, at which a plain
        // literal would end: "/p" and five times a null with five characters make 32.
        const Row rows[] = {
            {"one file in multi-select", {"/p/a.svk"}, "/p/", {"a.svk"}, "a.svk"},
            {"a file in the root", {"/a.svk"}, "/", {"a.svk"}, "a.svk"},
            {"five files in the dialog's order",
             {"/p/e.bas", "/p/a.bas", "/p/d.bas", "/p/b.bas", "/p/c.bas"},
             "/p/",
             {"e.bas", "a.bas", "d.bas", "b.bas", "c.bas"},
             std::string("/p\0e.bas\0a.bas\0d.bas\0b.bas\0c.bas", 32)},
            {"several in the root", {"/a", "/b"}, "/", {"a", "b"}, std::string("/\0a\0b", 5)},
            {"files of two folders",
             {"/p/a.bas", "/q/b.bas"},
             "",
             {"/p/a.bas", "/q/b.bas"},
             std::string("\0/p/a.bas\0/q/b.bas", 18)},
        };
        for (const Row &row : rows) {
            ScriptedUser user;
            user.ChooseFiles(row.Paths);
            FileDialog dlg;
            dlg.Init();
            dlg.MultiSelect(true);
            QVERIFY2(dlg.ShowOpen(), row.Name);
            QVERIFY2(dlg.Directory() == row.Directory, row.Name);
            QVERIFY2(dlg.FileNames() == row.FileNames, row.Name);
            QVERIFY2(dlg.FileName() == row.FileName, row.Name);
            // The rule behind all rows: Directory() + name gives back a chosen path, with no
            // separator to add.
            for (const std::string &name : dlg.FileNames())
                QVERIFY2(row.Paths.contains(QString::fromStdString(dlg.Directory() + name)),
                         row.Name);
        }
    }

    void TheRequestCarriesTheOptions() {
        ScriptedUser user;
        user.ChooseFiles({"/p/a.svk"}, 2);
        FileDialog dlg;
        dlg.Init();
        dlg.Filters().push_back("Sorvane Project (*.svk)|*.svk");
        dlg.Filters().push_back("All Files (*.*)|*.*");
        dlg.FilterIndex(2);
        dlg.Title("Save Sorvane Project As");
        dlg.Directory("/q/");
        dlg.FileName("New Project");
        dlg.DefaultExt("svk");
        dlg.OverwritePrompt(true);
        QVERIFY(dlg.ShowSave());
        QCOMPARE(dlg.FullPath(), std::string("/p/a.svk"));
        QCOMPARE(dlg.FilterIndex(), 2);
        // The request holds what was set before the call, /q/ and "New Project", while FullPath
        // above already tells the answer.
        const FileDialogRequest &request = user.Requests.at(0);
        QVERIFY(request.Save);
        QCOMPARE(request.Filters, QStringList({"Sorvane Project (*.svk)", "All Files (*)"}));
        QCOMPARE(request.FilterIndex, 2);
        QCOMPARE(request.Title, QString("Save Sorvane Project As"));
        QCOMPARE(request.Directory, QString("/q/"));
        QCOMPARE(request.FileName, QString("New Project"));
        QCOMPARE(request.DefaultSuffix, QString("svk"));
        QVERIFY(request.ConfirmOverwrite);
        QVERIFY(!request.MultiSelect);
    }

    void CancelKeepsTheEarlierChoice() {
        ScriptedUser user;
        user.ChooseFiles({"/p/a.bas", "/p/b.bas"}, 1);
        user.CancelFileDialog();
        FileDialog dlg;
        dlg.Init();
        dlg.MultiSelect(true);
        dlg.Filters() = {"Code|*.bas", "All Files (*.*)|*.*"};
        QVERIFY(dlg.ShowOpen());
        // Changed after the first choice, to show that a cancel leaves the caller's index alone.
        dlg.FilterIndex(2);
        QVERIFY(!dlg.ShowOpen());
        // A cancel empties FileName, yet Directory and FileNames still describe the earlier
        // choice, so they cannot tell a caller that the user cancelled.
        QCOMPARE(dlg.FileName(), std::string());
        QCOMPARE(dlg.Directory(), std::string("/p/"));
        QCOMPARE(dlg.FileNames(), (Strings{"a.bas", "b.bas"}));
        QCOMPARE(dlg.FilterIndex(), 2);
        QVERIFY(user.Done());
    }

    // Qt's own dialog, driven while it is shown.
    void QtDialogShowsTheRequest() {
        TempDir folder;
        WriteAll(folder / "UPPER.SVK", "");
        FileDialogRequest request;
        request.Save = true;
        request.Title = "Save Sorvane Project As";
        request.Filters = QStringList{"Sorvane Project (*.svk)", "All Files (*)"};
        request.FilterIndex = 2;
        request.Directory = QString::fromStdString(folder.Path().string());
        request.ConfirmOverwrite = true;
        WhenDialogShown([&](QFileDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), request.Title);
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
            // The model and the line edit looked up below are children of Qt's widget dialog; a
            // native one would not have them.
            QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
            QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog.nameFilters(), request.Filters);
            QCOMPARE(dialog.selectedNameFilter(), QString("All Files (*)"));
            QCOMPARE(dialog.directory().absolutePath(), request.Directory);
            auto *model = dialog.findChild<QFileSystemModel *>();
            // Without this flag *.svk also matches UPPER.SVK on a disk that tells case apart.
            QVERIFY(model && !(model->filter() & QDir::CaseSensitive));
            auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText("typed name");
            // Return accepts the dialog. No file has the typed name, so no overwrite question
            // comes up.
            QTest::keyClick(name, Qt::Key_Return);
        });
        const FileDialogAnswer answer = QtUiPrompts().ShowFileDialog(request);
        QVERIFY(answer.Accepted);
        QCOMPARE(answer.Paths, QStringList{request.Directory + "/typed name"});
        QCOMPARE(answer.FilterIndex, 2);
    }

    void QtDialogMendsAGoneFolderAndAnIndexOutsideTheRows() {
        TempDir folder;
        WriteAll(folder / "a file", "");
        // Neither path is a folder: one is missing, the other is a file. Both must fall back to
        // the home folder.
        for (const std::string &gone : {folder / "gone", folder / "a file"}) {
            FileDialogRequest request;
            request.Title = "Open Sorvane Project";
            request.Filters = QStringList{"Sorvane Projects (*.svk)", "All Files (*)"};
            request.FilterIndex = 7;
            request.Directory = QString::fromStdString(gone);
            request.FileMustExist = true;
            // These steps leave the dialog open, so WhenDialogShown rejects it and the answer is a
            // cancel.
            WhenDialogShown([&](QFileDialog &dialog) {
                QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
                QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
                QCOMPARE(dialog.directory().absolutePath(), QDir::homePath());
                QCOMPARE(dialog.selectedNameFilter(), request.Filters.first());
            });
            const FileDialogAnswer answer = QtUiPrompts().ShowFileDialog(request);
            QVERIFY(!answer.Accepted);
            QVERIFY(answer.Paths.isEmpty());
            // Index 7 lies outside the two rows and is mended to 1, which comes back even from a
            // cancelled dialog.
            QCOMPARE(answer.FilterIndex, 1);
        }
    }
};

QTEST_MAIN(tst_FileDialog)
#include "tst_FileDialog.moc"
