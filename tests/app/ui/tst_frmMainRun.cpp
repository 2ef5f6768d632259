#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include "Paths.h"
#include "ProgressLayout.h"
#include "RtfCheck.h"
#include "StubViewer.h"
#include "Text.h"
#include "format/FormatOptions.h"
#include "frmBackupFormat.h"
#include "frmMainTest.h"
#include "mdlLibraryUI.h"
#include "print/RunTempFolder.h"
#include "project/FileOptions.h"
#include "project/Project.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

// A module the reformatter changes: its body is not indented.
std::string BadlyIndented(const std::string &name, int bodyLines = 1) {
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\nPublic Sub Run()\r\n";
    for (int line = 0; line < bodyLines; ++line)
        text += "x = " + std::to_string(line) + "\r\n";
    return text + "End Sub\r\n";
}

// The window on a private copy of the tree fixture, every source file of it
// badly indented.
std::vector<std::string> Sources(const std::vector<std::string> &files) {
    std::vector<std::string> sources;
    for (const std::string &file : files)
        if (Sorvane::FileTypeOf(file) != Sorvane::ftOther)
            sources.push_back(file);
    return sources;
}

struct RunWindow {
    IsolatedSettings Settings;
    TempDir Folder;
    ScriptedUser User;
    std::string Path = CopyTreeFixture(Folder);
    std::unique_ptr<frmMain> Window = LoadMainWindow(Path);
    // The sources a format run rewrites; the tree's other files it leaves alone.
    std::vector<std::string> Files = Sources(GetProject()->AllFiles());

    RunWindow() {
        for (const std::string &file : GetProject()->AllFiles())
            WriteAll(file, BadlyIndented(Kelo::GetFileName(file)));
        Window->show();
    }

    std::vector<std::string> Contents() const {
        std::vector<std::string> contents;
        for (const std::string &file : Files)
            contents.push_back(ReadAll(file));
        return contents;
    }

    // A format run while another program holds locked: the one notice at
    // its end.
    std::string FormatWhileLocked(const std::string &locked) {
        const int other = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
        [&] { QCOMPARE(::flock(other, LOCK_EX), 0); }();
        User.Answer({vbOK});
        Window->mnu_ToolClick("mnuRunFormat");
        ::close(other);
        [&] { QCOMPARE(User.Boxes.size(), std::size_t(1)); }();
        return User.Boxes.empty() ? std::string() : User.Boxes[0].Text;
    }

    template <class T> T *Control(const char *name) const {
        return Window->findChild<T *>(QString::fromLatin1(name));
    }

    std::vector<bool> EnabledStates() const {
        std::vector<bool> states;
        for (const auto &tool : Window->mnu().Tools())
            states.push_back(tool->Action().isEnabled());
        return states;
    }

    // A run that ended inside the second file: the window is idle again, the
    // first file stays rewritten and every other file is as it was.
    void VerifyStoppedAfterFirstFile(const std::vector<std::string> &before,
                                     const std::vector<bool> &idle) const {
        QVERIFY(!Window->Progress().Running());
        QVERIFY(Control<QFrame>("picProgress")->isHidden());
        QCOMPARE(EnabledStates(), idle);
        QVERIFY(Control<QTreeWidget>("tvw")->isEnabled());
        QCOMPARE(BusyCount(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        const std::vector<std::string> after = Contents();
        QVERIFY(after[0] != before[0]);
        for (std::size_t i = 1; i < after.size(); ++i)
            QCOMPARE(after[i], before[i]);
        for (const auto &entry : std::filesystem::recursive_directory_iterator(Folder.Path()))
            QVERIFY2(!entry.path().filename().string().starts_with("~svk"), entry.path().c_str());
    }

    // Runs the action at the next Notify after the given file has begun.
    void DuringFile(std::int32_t file, std::function<void()> action) {
        User.AtPump(std::move(action),
                    [this, file] { return Window->Progress().MainValue() >= file; });
    }
};

// Counts the paints a widget receives.
struct PaintCount : QObject {
    int Count = 0;
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

const std::string CancelledAfterOneFile =
    "The run was cancelled; 1 file was formatted before it stopped.";

std::string BackupOf(const std::string &file) {
    return GetProject()->FormatOptions().MakeBackupName(file);
}

QStringList RowTexts(const QTreeWidget &list) {
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list.topLevelItem(row);
        rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return rows;
}

} // namespace

class tst_frmMainRun : public QObject {
    Q_OBJECT

private slots:
    void FormatAsksBeforeReplacingBackups_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("formatted");
        QTest::newRow("backups off, one exists: no question") << false << true << "" << true;
        QTest::newRow("backups on, none exists: no question") << true << false << "" << true;
        QTest::newRow("some exist, Cancel") << true << true << "cmdCancel" << false;
        QTest::newRow("some exist, Yes") << true << true << "cmdYes" << true;
        // The keys a user presses without reading: neither replaces a backup.
        QTest::newRow("some exist, Enter") << true << true << "Enter" << false;
        QTest::newRow("some exist, Escape") << true << true << "Escape" << false;
    }

    void FormatAsksBeforeReplacingBackups() {
        QFETCH(bool, backup);
        QFETCH(bool, existing);
        QFETCH(QString, answer);
        QFETCH(bool, formatted);
        RunWindow t;
        GetProject()->FormatOptions().Backup(backup);
        // The first and the last file already have backups.
        const std::vector<std::string> noted = {t.Files.front(), t.Files.back()};
        if (existing)
            for (const std::string &file : noted)
                WriteAll(BackupOf(file), "old backup of " + file);
        const std::vector<std::string> before = t.Contents();
        QStringList rows;
        if (!answer.isEmpty())
            t.User.OnDialog("frmBackupFormat", [&](QDialog &dialog) {
                QCOMPARE(dialog.windowTitle(), "Backup Format");
                rows = RowTexts(*dialog.findChild<QTreeWidget *>("lvw"));
                QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
                if (answer == "Enter")
                    QTest::keyClick(focus, Qt::Key_Return);
                else if (answer == "Escape")
                    QTest::keyClick(focus, Qt::Key_Escape);
                else
                    ScriptedUser::Click(dialog, qPrintable(answer));
            });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(t.User.Done());
        QVERIFY(t.User.Boxes.empty());
        QCOMPARE(BusyCount(), 0);
        if (!answer.isEmpty()) {
            QStringList expected;
            for (const std::string &file : noted)
                expected << QString::fromStdString(Kelo::GetFileName(file) + "|" +
                                                   Kelo::GetFileName(BackupOf(file)) + "|" +
                                                   Kelo::GetFolder(file));
            QCOMPARE(rows, expected);
            QVERIFY(rows.front().endsWith('/'));
        }
        const std::vector<std::string> after = t.Contents();
        // A file of another kind in the tree is never rewritten.
        const std::string notes = t.Folder / "tree/notes.txt";
        QCOMPARE(ReadAll(notes), BadlyIndented("notes.txt"));
        for (std::size_t i = 0; i < t.Files.size(); ++i) {
            QCOMPARE(after[i] != before[i], formatted);
            if (formatted && backup)
                QCOMPARE(ReadAll(BackupOf(t.Files[i])), before[i]);
        }
        if (existing && !(formatted && backup))
            for (const std::string &file : noted)
                QCOMPARE(ReadAll(BackupOf(file)), "old backup of " + file);
    }

    // Sources outside the folder tree of the project document are named in
    // one question before any file is touched.
    void FormatAsksOnceBeforeFilesOutsideTheDocumentsFolder_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("documentFolder");
        QTest::newRow("No") << int(vbNo) << "docs";
        QTest::newRow("Yes") << int(vbYes) << "docs";
        // A folder whose name differs only in case is another folder.
        QTest::newRow("folder named like the sources' in another case") << int(vbNo) << "TREE";
    }

    void FormatAsksOnceBeforeFilesOutsideTheDocumentsFolder() {
        QFETCH(int, answer);
        QFETCH(QString, documentFolder);
        RunWindow t;
        const std::filesystem::path folder = t.Folder / documentFolder.toStdString();
        std::filesystem::create_directories(folder);
        auto window = LoadMainWindow(WriteTreeProject(t.Folder / "tree", folder / "all.svk"));
        GetProject()->FormatOptions().Backup(false);
        const std::vector<std::string> before = t.Contents();
        t.User.Answer({answer});

        window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &text = t.User.Boxes[0].Text;
        QVERIFY2(Kelo::StartsWith(text, std::to_string(t.Files.size()) + " files outside"),
                 text.c_str());
        QVERIFY2(text.find(t.Files.front()) != std::string::npos, text.c_str());
        const std::vector<std::string> after = t.Contents();
        for (std::size_t i = 0; i < t.Files.size(); ++i)
            QCOMPARE(after[i] != before[i], answer == vbYes);
        QCOMPARE(BusyCount(), 0);
    }

    // A project opened from a ".vbp" has no document: its own files are
    // those in the folder tree of the ".vbp". A module it names in a sibling
    // folder or an unrelated one is named in the question first; No formats
    // only the files inside, Cancel none.
    void FormatOfAnUnnamedProjectAsksBeforeFilesOutsideItsFolders_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Cancel") << int(vbCancel);
    }

    void FormatOfAnUnnamedProjectAsksBeforeFilesOutsideItsFolders() {
        QFETCH(int, answer);
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        const std::filesystem::path app = folder.Path() / "work/app";
        std::filesystem::create_directories(app / "forms");
        std::filesystem::create_directories(folder.Path() / "work/shared");
        std::filesystem::create_directories(folder.Path() / "someone-else");
        const std::vector<std::string> inside = {app / "Main.bas", app / "forms/Form1.frm"};
        const std::vector<std::string> outside = {folder / "work/shared/Shared.bas",
                                                  folder / "someone-else/Keep.bas"};
        for (const std::string &file : inside)
            WriteAll(file, BadlyIndented(Kelo::GetFileName(file)));
        for (const std::string &file : outside)
            WriteAll(file, BadlyIndented(Kelo::GetFileName(file)));
        WriteAll(app / "App.vbp", "Type=Exe\r\nModule=Main; Main.bas\r\nForm=forms\\Form1.frm\r\n"
                                  "Module=Shared; ..\\shared\\Shared.bas\r\n"
                                  "Module=Keep; ..\\..\\someone-else\\Keep.bas\r\n");
        auto window = LoadMainWindow(app / "App.vbp");
        QCOMPARE(GetProject()->Name(), std::string());
        GetProject()->FormatOptions().Backup(false);
        user.Answer({answer});

        window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(user.Boxes.size(), std::size_t(1));
        const std::string &text = user.Boxes[0].Text;
        QVERIFY2(Kelo::StartsWith(text, "2 files outside the folders of the files added"),
                 text.c_str());
        for (const std::string &file : outside)
            QVERIFY2(text.find(file) != std::string::npos, text.c_str());
        QCOMPARE(user.Boxes[0].Style & vbButtonsMask, vbYesNoCancel);
        for (const std::string &file : inside)
            QCOMPARE(ReadAll(file) != BadlyIndented(Kelo::GetFileName(file)), answer != vbCancel);
        for (const std::string &file : outside)
            QCOMPARE(ReadAll(file) != BadlyIndented(Kelo::GetFileName(file)), answer == vbYes);
        QCOMPARE(BusyCount(), 0);
    }

    // A module that would grow past the size limit the project opens files
    // up to keeps its bytes and gets no backup; the run goes on with the
    // other files and names it at its end.
    void FormatLeavesAFileThatWouldGrowPastTheLimit() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(true);
        const std::string &big = t.Files[1];
        // Every line gains its indent: about 870,000 bytes grow to 1,190,000.
        const std::string text = BadlyIndented(Kelo::GetFileName(big), 80000);
        QVERIFY(text.size() <= MaxFileSize);
        WriteAll(big, text);
        const std::vector<std::string> before = t.Contents();
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &notice = t.User.Boxes[0].Text;
        QVERIFY2(notice.find(big) != std::string::npos, notice.c_str());
        QVERIFY2(notice.find("1,048,576-byte limit") != std::string::npos, notice.c_str());
        QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbInformation);
        QVERIFY(ReadAll(big) == text);
        QVERIFY(!std::filesystem::exists(BackupOf(big)));
        const std::vector<std::string> after = t.Contents();
        for (std::size_t i = 0; i < t.Files.size(); ++i)
            if (t.Files[i] != big)
                QVERIFY2(after[i] != before[i], t.Files[i].c_str());
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
    }

    // A file another program holds locked is named in use at the run's end
    // and left as it is; the run formats the others.
    void FormatGoesOnPastAFileInUse() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        const std::string &locked = t.Files[1];
        const std::vector<std::string> before = t.Contents();

        const std::string notice = t.FormatWhileLocked(locked);

        QVERIFY2(notice.find(locked + " is in use") != std::string::npos, notice.c_str());
        const std::vector<std::string> after = t.Contents();
        for (std::size_t i = 0; i < t.Files.size(); ++i)
            QVERIFY2((after[i] == before[i]) == (t.Files[i] == locked), t.Files[i].c_str());
        QVERIFY(!t.Window->Progress().Running());
    }

    // Files left alone for different reasons come in one notice at the run's
    // end, each named with why.
    void OneNoticeNamesEveryFileLeftAlone() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        const std::string &big = t.Files[0];
        const std::string &locked = t.Files[1];
        WriteAll(big, BadlyIndented(Kelo::GetFileName(big), 80000));

        const std::string notice = t.FormatWhileLocked(locked);

        QVERIFY2(notice.starts_with("These 2 files are left as they were:\n"), notice.c_str());
        QVERIFY2(notice.find("\n" + big + ": would be larger than the 1,048,576-byte limit") !=
                     std::string::npos,
                 notice.c_str());
        QVERIFY2(notice.find("\n" + locked + ": in use") != std::string::npos, notice.c_str());
        QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbInformation);
    }

    // The file shown in the preview pane shows as the run left it on disk.
    void FormatReloadsThePreview() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        const std::string file = t.Folder / "tree/Module9.bas";
        const std::string before = ReadAll(file);
        auto *tree = t.Control<QTreeWidget>("tvw");
        auto *preview = t.Control<QPlainTextEdit>("rtf");
        auto shown = [](const std::string &bytes) {
            return QString::fromStdString(bytes).replace("\r\n", "\n");
        };
        tree->setCurrentItem(
            tree->findItems("Module9.bas", Qt::MatchExactly | Qt::MatchRecursive).first());
        QTRY_VERIFY(!t.Control<QTimer>("tmrTvw")->isActive());
        QCOMPARE(preview->toPlainText(), shown(before));

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(ReadAll(file) != before);
        QTRY_COMPARE(preview->toPlainText(), shown(ReadAll(file)));

        // A second run leaves the file as it is, and the pane where the
        // reader left it.
        preview->moveCursor(QTextCursor::End);
        const int place = preview->textCursor().position();
        QVERIFY(place > 0);
        t.Window->mnu_ToolClick("mnuRunFormat");
        QCOMPARE(preview->toPlainText(), shown(ReadAll(file)));
        QCOMPARE(preview->textCursor().position(), place);
    }

    // A backup name that equals the file stops the command before any file
    // is touched.
    void BackupNameEqualToFileTouchesNothing() {
        RunWindow t;
        GetProject()->FormatOptions().BackupSuffix("");
        const std::vector<std::string> before = t.Contents();
        t.User.Answer({vbOK});
        t.Window->mnu_ToolClick("mnuRunFormat");
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY(t.User.Boxes[0].Text.find("Backup file names cannot be") != std::string::npos);
        QCOMPARE(t.Contents(), before);
        QCOMPARE(BusyCount(), 0);
        QVERIFY(!GetProject() || !t.Window->Progress().Running());
    }

    // A file that cannot be rewritten stops the run with one error box, which
    // also tells how many files were formatted: the file before it stays
    // rewritten, it and the rest stay as they were, and the window is idle
    // again.
    void FormatFailureStopsTheRun_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("deleted since opened") << "deleted";
        QTest::newRow("backup name taken by a folder") << "folder";
    }

    void FormatFailureStopsTheRun() {
        QFETCH(QString, fault);
        RunWindow t;
        const std::string &broken = t.Files[1];
        if (fault == "deleted")
            std::filesystem::remove(broken);
        else
            std::filesystem::create_directory(BackupOf(broken));
        const std::vector<std::string> before = t.Contents();
        const std::vector<bool> idle = t.EnabledStates();
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &text = t.User.Boxes[0].Text;
        QVERIFY2(text.find("\n\n1 file was formatted before the run stopped.") != std::string::npos,
                 text.c_str());
        QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbCritical);
        t.VerifyStoppedAfterFirstFile(before, idle);
    }

    // A read-only file, first or last, is left as it was and named at the
    // run's end; the others are formatted. A run that then stops names it in
    // its error box, with how many files were formatted.
    void FormatLeavesReadOnlyFilesAndAStopStillNamesThem_data() {
        QTest::addColumn<int>("readOnly");
        QTest::addColumn<int>("deleted");
        QTest::newRow("read-only first") << 0 << -1;
        QTest::newRow("read-only last") << -1 << -1;
        QTest::newRow("read-only, then a stop") << 1 << 2;
    }

    void FormatLeavesReadOnlyFilesAndAStopStillNamesThem() {
        QFETCH(int, readOnly);
        QFETCH(int, deleted);
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        QVERIFY(t.Files.size() >= 4);
        const std::size_t last = t.Files.size() - 1;
        const std::size_t kept = readOnly < 0 ? last : std::size_t(readOnly);
        std::filesystem::permissions(t.Files[kept], std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read);
        if (deleted >= 0)
            std::filesystem::remove(t.Files[std::size_t(deleted)]);
        const std::vector<std::string> before = t.Contents();
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &text = t.User.Boxes[0].Text;
        const std::string named =
            "The file " + t.Files[kept] + " is read-only; it is left as it was.";
        QVERIFY2(text.find(named) != std::string::npos, text.c_str());
        const std::vector<std::string> after = t.Contents();
        if (deleted < 0) {
            QCOMPARE(text, named);
            QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbInformation);
            for (std::size_t i = 0; i < t.Files.size(); ++i)
                QVERIFY2((after[i] == before[i]) == (i == kept), t.Files[i].c_str());
        } else {
            QVERIFY2(text.find("\n\n1 file was formatted before the run stopped.\n\n" + named) !=
                         std::string::npos,
                     text.c_str());
            QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbCritical);
            QVERIFY(after[0] != before[0]);
            for (std::size_t i = 1; i < t.Files.size(); ++i)
                QCOMPARE(after[i], before[i]);
        }
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
    }

    // The backup question never offers to replace a source of the project;
    // that source's file is named in the run's notice instead, and keeps
    // its bytes.
    void TheBackupQuestionNeverOffersASourceOfTheProject() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        const std::filesystem::path app = folder.Path() / "app";
        std::filesystem::create_directories(app);
        const std::string totals = app / "mdlTotals.bas";
        const std::string totalsBak = app / "mdlTotalsbak.bas";
        const std::string other = app / "Other.bas";
        for (const std::string &file : {totals, totalsBak, other})
            WriteAll(file, BadlyIndented(Kelo::GetFileName(file)));
        WriteAll(app / "Otherbak.bas", "an older backup");
        WriteAll(app / "App.vbp", "Type=Exe\r\nModule=mdlTotals; mdlTotals.bas\r\n"
                                  "Module=mdlTotalsbak; mdlTotalsbak.bas\r\n"
                                  "Module=Other; Other.bas\r\n");
        auto window = LoadMainWindow(app / "App.vbp");
        GetProject()->FormatOptions().Backup(true);
        QStringList rows;
        user.OnDialog("frmBackupFormat", [&](QDialog &dialog) {
            rows = RowTexts(*dialog.findChild<QTreeWidget *>("lvw"));
            ScriptedUser::Click(dialog, "cmdYes");
        });
        user.Answer({vbOK});

        window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(user.Done());
        QCOMPARE(rows, QStringList{QString::fromStdString("Other.bas|Otherbak.bas|" +
                                                          Kelo::GetFolder(other))});
        QCOMPARE(user.Boxes.size(), std::size_t(1));
        const std::string &notice = user.Boxes[0].Text;
        QVERIFY2(notice.find("The backup of " + totals + " would replace " + totalsBak) !=
                     std::string::npos,
                 notice.c_str());
        QCOMPARE(ReadAll(totals), BadlyIndented("mdlTotals.bas"));
        QVERIFY(ReadAll(totalsBak) != BadlyIndented("mdlTotalsbak.bas"));
        QCOMPARE(ReadAll(app / "mdlTotalsbakbak.bas"), BadlyIndented("mdlTotalsbak.bas"));
        QCOMPARE(ReadAll(app / "Otherbak.bas"), BadlyIndented("Other.bas"));
        QCOMPARE(BusyCount(), 0);
    }

    // Cancel clicked while the second file is being rewritten: the run stops
    // at the next report, the first file stays rewritten, the second and the
    // rest are as they were, and one notice tells how many were formatted.
    void CancelStopsAtTheNextReport() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        QVERIFY(t.Files.size() >= 3);
        // Long enough for the reformatter to report within the file.
        WriteAll(t.Files[1], BadlyIndented("Long", 1200));
        const std::vector<std::string> before = t.Contents();
        const std::vector<bool> idle = t.EnabledStates();
        auto *cancel = t.Control<QPushButton>("cmdCancel");
        bool clicked = false;
        // Every report brings the panel up to date, so the press comes
        // while the file is being rewritten.
        t.Window->Progress().UpdateInterval(std::chrono::milliseconds(0));
        const Progress &progress = t.Window->Progress();
        t.User.AtPump(
            [&] {
                // A second press changes nothing.
                QTest::mouseClick(cancel, Qt::LeftButton);
                QTest::mouseClick(cancel, Qt::LeftButton);
                clicked = true;
            },
            [&] { return progress.MainValue() == 2 && progress.SubValue() > 0; });

        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(clicked);
        QCOMPARE(t.User.Texts(), std::vector<std::string>{CancelledAfterOneFile});
        QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbInformation);
        t.VerifyStoppedAfterFirstFile(before, idle);
    }

    // Escape is the panel's Cancel, and a close asked for during a run says
    // why the window stays.
    void EscapeCancelsTheRunAndACloseSaysWhyItWaits() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        WriteAll(t.Files[1], BadlyIndented("Long", 1200));
        const std::vector<std::string> before = t.Contents();
        t.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.Window.get()));
        const std::vector<bool> idle = t.EnabledStates();
        // Every report brings the panel up to date, so the keys come while
        // the file is being rewritten.
        t.Window->Progress().UpdateInterval(std::chrono::milliseconds(0));
        const Progress &progress = t.Window->Progress();
        t.User.Answer({vbOK, vbOK});
        t.User.AtPump(
            [&] {
                QVERIFY(!t.Window->close());
                QTest::keyClick(t.Window.get(), Qt::Key_Escape);
            },
            [&] { return progress.MainValue() == 2 && progress.SubValue() > 0; });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(t.User.Done());
        QCOMPARE(t.User.Texts(),
                 (std::vector<std::string>{"The window cannot close while a run is under way. "
                                           "Press Cancel (or Esc) to stop the run, then close the "
                                           "window.",
                                           CancelledAfterOneFile}));
        t.VerifyStoppedAfterFirstFile(before, idle);
    }

    // A run disables the tree and puts the keyboard on Cancel; when the run
    // ends it is back where it was, so Ctrl+A and Del act on files.
    void AfterARunTheKeyboardIsWhereItWas_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("Format") << "mnuRunFormat";
        QTest::newRow("Preview") << "mnuRunPreview";
        QTest::newRow("Print") << "mnuRunPrint";
    }

    void AfterARunTheKeyboardIsWhereItWas() {
        QFETCH(QString, tool);
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        GetProject()->FormatOptions().Backup(false);
        t.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.Window.get()));
        auto *tree = t.Control<QTreeWidget>("tvw");
        tree->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tree);
        // During the run the keyboard is on Cancel, never on the preview
        // pane, which would be redrawn for taking it and giving it back.
        std::set<QWidget *> during;
        t.User.AtPump([&] { during.insert(QApplication::focusWidget()); });

        t.Window->mnu_ToolClick(tool);

        QCOMPARE(during, std::set<QWidget *>{t.Control<QPushButton>("cmdCancel")});
        QCOMPARE(QApplication::focusWidget(), tree);
        QVERIFY(t.User.Boxes.empty());
    }

    // While a run is active nothing else can start: every tool and the tree
    // are disabled and a close is refused (saying why); a resize keeps the
    // panel centred.
    void RunLocksTheWindowAndKeepsThePanelCentred() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        auto *panel = t.Control<QFrame>("picProgress");
        const std::vector<bool> idle = t.EnabledStates();
        bool checked = false;
        t.DuringFile(1, [&] {
            QVERIFY(panel->isVisible());
            QVERIFY(t.Control<QLabel>("lblMainProgress")->isVisible());
            QVERIFY(t.Control<QProgressBar>("prgMain")->isVisible());
            for (const auto &tool : t.Window->mnu().Tools())
                QVERIFY2(!tool->Action().isEnabled(), qPrintable(tool->Name()));
            QVERIFY(!t.Control<QTreeWidget>("tvw")->isEnabled());
            t.User.Answer({vbOK});
            QVERIFY(!t.Window->close());
            QVERIFY(t.Window->isVisible());
            for (const QSize size : {QSize(640, 480), QSize(300, 160)}) {
                t.Window->resize(size);
                const QWidget *client = t.Window->centralWidget();
                QCOMPARE(panel->x(), TwipsToPixels(client->width() * 7.5 - panel->width() * 7.5));
                QCOMPARE(panel->y(), TwipsToPixels(client->height() * 7.5 - panel->height() * 7.5));
            }
            checked = true;
        });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(checked);
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY(panel->isHidden());
        QCOMPARE(t.EnabledStates(), idle);
    }

    // Between two files the panel follows a run at the pace of its clock:
    // with a clock that stands still it is brought up to date at each new
    // file only, and shows that file at once; a Cancel pressed then ends the
    // run at that step.
    void ThePanelFollowsTheRunAtItsOwnPace() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        for (const std::string &file : t.Files)
            WriteAll(file, BadlyIndented(Kelo::GetFileName(file), 400));
        const auto frozen = Progress::Clock::now();
        t.Window->Progress().Now([frozen] { return frozen; });
        auto *subBar = t.Control<QProgressBar>("prgSub");
        auto *mainLabel = t.Control<QLabel>("lblMainProgress");
        QSignalSpy subMoves(subBar, &QProgressBar::valueChanged);
        const std::vector<std::string> before = t.Contents();
        const std::vector<bool> idle = t.EnabledStates();
        QString shownAtSecondFile;
        t.DuringFile(2, [&] {
            shownAtSecondFile = mainLabel->text();
            QTest::mouseClick(t.Control<QPushButton>("cmdCancel"), Qt::LeftButton);
        });
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(shownAtSecondFile, QString::fromStdString(Kelo::GetFileName(t.Files[1])));
        // Hundreds of lines were reformatted; the sub bar moved at the start
        // of the two files and at the end of the run.
        QVERIFY2(subMoves.count() <= 3, qPrintable(QString::number(subMoves.count())));
        QCOMPARE(t.User.Texts(), std::vector<std::string>{CancelledAfterOneFile});
        t.VerifyStoppedAfterFirstFile(before, idle);
    }

    // Painting the panel at every file would cost a run of small files more
    // than the files: with a clock that stands still the panel takes the
    // second file's name but paints it only once the run has waited an
    // interval for the window's events, and holds it again at the next file.
    void ThePanelPaintsOnceAnInterval() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        QVERIFY(t.Files.size() >= 3);
        const auto frozen = Progress::Clock::now();
        t.Window->Progress().Now([frozen] { return frozen; });
        auto *mainLabel = t.Control<QLabel>("lblMainProgress");
        PaintCount labelPaints(*mainLabel);
        bool heldAtSecondFile = false;
        QString shownAtSecondFile;
        int paintsBeforeWait = -1;
        int paintsAfterWait = -1;
        t.DuringFile(2, [&] {
            heldAtSecondFile = !mainLabel->updatesEnabled();
            shownAtSecondFile = mainLabel->text();
            paintsBeforeWait = labelPaints.Count;
            QTest::qWait(int(t.Window->Progress().UpdateInterval().count()) + 200);
            paintsAfterWait = labelPaints.Count;
        });
        bool heldAtThirdFile = false;
        t.DuringFile(3, [&] { heldAtThirdFile = !mainLabel->updatesEnabled(); });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(heldAtSecondFile);
        QCOMPARE(shownAtSecondFile, QString::fromStdString(Kelo::GetFileName(t.Files[1])));
        QCOMPARE(paintsBeforeWait, 1);
        QVERIFY(paintsAfterWait > paintsBeforeWait);
        QVERIFY(heldAtThirdFile);
        QVERIFY(mainLabel->updatesEnabled());
        QVERIFY(t.User.Done());
    }

    // Let go, the panel paints each caption and bar once, all in one go, and
    // leaves alone its Cancel button, which a run does not change.
    void ThePanelLetGoPaintsEachControlOnce() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        const auto frozen = Progress::Clock::now();
        t.Window->Progress().Now([frozen] { return frozen; });
        const std::vector<const char *> names{"lblMainProgress", "prgMain", "lblSubProgress",
                                              "prgSub", "cmdCancel"};
        std::vector<std::unique_ptr<PaintCount>> paints;
        for (const char *name : names)
            paints.push_back(std::make_unique<PaintCount>(*t.Control<QWidget>(name)));
        auto counts = [&] {
            std::vector<int> now;
            for (const auto &count : paints)
                now.push_back(count->Count);
            return now;
        };
        std::vector<int> held;
        std::vector<int> letGo;
        t.DuringFile(2, [&] {
            held = counts();
            QTest::qWait(int(t.Window->Progress().UpdateInterval().count()) + 200);
            letGo = counts();
        });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(t.User.Done());
        QCOMPARE(letGo.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            QVERIFY2(
                letGo[i] - held[i] == (i + 1 < names.size() ? 1 : 0),
                qPrintable(
                    QStringLiteral("%1 painted %2 times").arg(names[i]).arg(letGo[i] - held[i])));
    }

    // A project whose tree holds no source file runs without a main level:
    // the panel lays out only its sub row, and the run stops at once.
    void ProjectWithoutSourcesShowsOnlyTheSubRow() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        WriteAll(folder / "Empty.vbp", "Type=Exe\r\nName=\"Empty\"\r\n");
        WriteAll(folder / "empty.svk", "[Files]\r\nCount=1\r\nFile1 Type=Project\r\nFile1 Name=" +
                                           (folder / "Empty.vbp") + "\r\n");
        auto window = LoadMainWindow(folder / "empty.svk");
        QVERIFY(GetProject()->AllFiles().empty());
        auto *panel = window->findChild<QFrame *>("picProgress");
        auto twips = [&](const char *name) {
            const QWidget *control = panel->findChild<QWidget *>(name);
            return TwipSize{PixelsToTwips(control->width()), PixelsToTwips(control->height())};
        };
        const ProgressDesign design{twips("lblMainProgress"), twips("prgMain"),
                                    twips("lblSubProgress"), twips("prgSub"), twips("cmdCancel")};

        window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(user.Boxes.empty());
        QVERIFY(panel->isHidden());
        QVERIFY(panel->findChild<QLabel *>("lblMainProgress")->isHidden());
        QVERIFY(panel->findChild<QProgressBar *>("prgMain")->isHidden());
        const ProgressPlaces places = ProgressLayout(design, false);
        QCOMPARE(panel->findChild<QLabel *>("lblSubProgress")->y(),
                 TwipsToPixels(places.SubLabel.Top));
        QCOMPARE(panel->findChild<QPushButton *>("cmdCancel")->y(),
                 TwipsToPixels(places.CancelButton.Top));
        QCOMPARE(panel->height(), TwipsToPixels(places.Panel.Height));
        QVERIFY(panel->height() < TwipsToPixels(ProgressLayout(design, true).Panel.Height));
        QCOMPARE(BusyCount(), 0);
    }

    // A preview asked for just before a run (a tree click starts the timer)
    // follows once, after the run, never inside it.
    void PendingPreviewWaitsForTheRunsEnd() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        auto *timer = t.Control<QTimer>("tmrTvw");
        QSignalSpy timeouts(timer, &QTimer::timeout);
        timer->start();
        int duringRun = -1;
        t.DuringFile(1, [&] {
            QVERIFY(!timer->isActive());
            QTest::qWait(timer->interval() + 150);
            duringRun = int(timeouts.count());
        });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QCOMPARE(duringRun, 0);
        QVERIFY(timer->isActive());
        QTRY_COMPARE(timeouts.count(), 1);
        QTest::qWait(timer->interval() + 150);
        QCOMPARE(timeouts.count(), 1);
    }

    // A project document dragged onto the window or the tree during a run is
    // refused, and the project under the run stays the same object.
    void DropDuringARunIsRefused() {
        RunWindow t;
        GetProject()->FormatOptions().Backup(false);
        const Project *running = GetProject().get();
        const std::string other = CopyTreeProject(t.Folder, "other.svk");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
        bool dragged = false;
        t.DuringFile(1, [&] {
            QWidget *viewport = t.Control<QTreeWidget>("tvw")->viewport();
            for (QWidget *target : {static_cast<QWidget *>(t.Window.get()), viewport}) {
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QCoreApplication::sendEvent(target, &enter);
                QVERIFY(!enter.isAccepted());
                QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
                QCoreApplication::sendEvent(target, &drop);
                QVERIFY(!drop.isAccepted());
                QCOMPARE(GetProject().get(), running);
            }
            dragged = true;
        });

        t.Window->mnu_ToolClick("mnuRunFormat");

        QVERIFY(dragged);
        QCOMPARE(GetProject().get(), running);
        QVERIFY(t.User.Boxes.empty());
        // Once the run is over the same drag is welcome.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t.Window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
    }

    // Print and Preview hand the project's listing to the viewer and leave
    // nothing behind: no temporary file, no busy step, no pointer.
    void PrintAndPreviewReachTheViewer_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("option");
        QTest::newRow("Print") << "mnuRunPrint"
                               << "-p";
        QTest::newRow("Preview") << "mnuRunPreview"
                                 << "--view";
    }

    void PrintAndPreviewReachTheViewer() {
        QFETCH(QString, tool);
        QFETCH(QString, option);
        // The stub and the window's copy of the project live in folders of
        // their own; only the run itself sees the empty TEMP folder.
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        const std::string rtf = t.Folder / "all.rtf";

        t.Window->mnu_ToolClick(tool);

        bool came = false;
        const std::vector<std::string> call = viewer.Call(1, &came);
        QVERIFY(came);
        QVERIFY(std::find(call.begin(), call.end(), option.toStdString()) != call.end());
        QCOMPARE(call.back(), rtf);
        QCOMPARE(RtfProblems(ReadAll(rtf)), std::vector<std::string>{});
        QVERIFY(t.User.Boxes.empty());
        QVERIFY(std::filesystem::is_empty(temp.Path()));
        QCOMPARE(BusyCount(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(t.Control<QFrame>("picProgress")->isHidden());
    }

    // A source holding a NUL byte is left out of the listing: the preview
    // shows the others, and one notice after it names the file and why.
    void PreviewLeavesOutASourceHoldingANul() {
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        const std::string data = t.Files[1];
        const std::string bytes("Sub A()\r\nx = 1\0\tz\r\nEnd Sub\r\n", 28);
        WriteAll(data, bytes);
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunPreview");

        bool came = false;
        viewer.Call(1, &came);
        QVERIFY(came);
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QCOMPARE(t.User.Boxes[0].Text,
                 "This file is left out of the listing:\n\n" + data +
                     ": holds a NUL byte, which no Visual Basic module holds");
        QCOMPARE(t.User.Boxes[0].Style & vbIconMask, vbInformation);
        const std::string rtf = ReadAll(t.Folder / "all.rtf");
        QVERIFY(rtf.find(Kelo::GetFileName(t.Files[0]) + "\\tab") != std::string::npos);
        QVERIFY(rtf.find(Kelo::GetFileName(data) + "\\tab") == std::string::npos);
        QCOMPARE(ReadAll(data), bytes);
        QVERIFY(t.Control<QFrame>("picProgress")->isHidden());
        QCOMPARE(BusyCount(), 0);
    }

    // A viewer that cannot be started: the error is shown once and the
    // window is left as clean as after a good run.
    void PrintErrorIsShownOnce() {
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        ScopedEnv missing("OUTPUTKELO_SOFFICE", temp / "no-such-viewer");
        const std::vector<bool> idle = t.EnabledStates();
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunPrint");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY(std::filesystem::is_empty(temp.Path()));
        QCOMPARE(BusyCount(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!t.Window->Progress().Running());
        QVERIFY(t.Control<QFrame>("picProgress")->isHidden());
        QCOMPARE(t.EnabledStates(), idle);
    }

    // Without a viewer the box names what shows listings, under a code of
    // its own (the program's X106 is a locked output file).
    void WithoutAViewerTheBoxSaysWhatShowsListings() {
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        ScopedEnv missing("OUTPUTKELO_SOFFICE", temp / "no-such-viewer");
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunPreview");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &text = t.User.Boxes[0].Text;
        QVERIFY2(text.find("LibreOffice") != std::string::npos, text.c_str());
        QVERIFY2(text.find("Code: X116 Source: OutputKelo") != std::string::npos, text.c_str());
    }

    // A system without a printer: the window says so and offers the
    // preview, which a Yes shows from the same listing.
    void WithoutAPrinterThePreviewIsOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }

    void WithoutAPrinterThePreviewIsOffered() {
        QFETCH(int, answer);
        StubViewer viewer;
        viewer.NoPrinter();
        RunWindow t;
        t.User.Answer({answer});

        t.Window->mnu_ToolClick("mnuRunPrint");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY2(t.User.Boxes[0].Text.find("No printer is set up on this computer.") == 0,
                 t.User.Boxes[0].Text.c_str());
        QVERIFY(t.User.Boxes[0].Text.find("preview") != std::string::npos);
        QCOMPARE(t.User.Boxes[0].Style, vbYesNo | vbQuestion);
        if (answer == vbYes)
            QCOMPARE(viewer.Call(1), (std::vector<std::string>{"--view", t.Folder / "all.rtf"}));
        else
            QCOMPARE(viewer.Calls(), 0);
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
    }

    // A file of the user's where the listing goes is replaced only on a Yes
    // to a question whose default is No; on No the user's file stays and the
    // listing comes from a folder of its own in TEMP. An earlier listing of
    // the program's own goes without a word.
    void AFileOfTheUsersWhereTheListingGoesIsKeptUnlessTheUserSaysSo_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<bool>("usersFile");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Print, No") << "mnuRunPrint" << true << true << QList<int>{vbNo} << false;
        QTest::newRow("Preview, No")
            << "mnuRunPreview" << true << true << QList<int>{vbNo} << false;
        QTest::newRow("Preview, Yes")
            << "mnuRunPreview" << true << true << QList<int>{vbYes} << true;
        QTest::newRow("Print without a printer, No to the preview")
            << "mnuRunPrint" << false << true << QList<int>{vbNo} << false;
        QTest::newRow("Print without a printer, Yes to the preview, No")
            << "mnuRunPrint" << false << true << QList<int>{vbYes, vbNo} << false;
        QTest::newRow("an earlier listing")
            << "mnuRunPreview" << true << false << QList<int>{} << true;
    }

    void AFileOfTheUsersWhereTheListingGoesIsKeptUnlessTheUserSaysSo() {
        QFETCH(QString, tool);
        QFETCH(bool, printer);
        QFETCH(bool, usersFile);
        QFETCH(QList<int>, answers);
        QFETCH(bool, replaced);
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        const std::string rtf = t.Folder / "all.rtf";
        if (usersFile) {
            WriteAll(rtf, "{\\rtf1 my own notes}");
        } else {
            t.Window->mnu_ToolClick("mnuRunPrint");
            QCOMPARE(viewer.Calls(), 1);
            QVERIFY(t.User.Boxes.empty());
            // Within the same second the same code would list byte for byte
            // the same.
            WriteAll(t.Files[0], "Public Sub Changed()\r\nEnd Sub\r\n");
        }
        const std::string before = ReadAll(rtf);
        const int callsBefore = viewer.Calls();
        if (!printer)
            viewer.NoPrinter();
        t.User.Answer(std::vector<int>(answers.begin(), answers.end()));

        t.Window->mnu_ToolClick(tool);

        QVERIFY(t.User.Done());
        QCOMPARE(t.User.Boxes.size(), std::size_t(answers.size()));
        const bool asked = usersFile && (printer || answers.size() == 2);
        if (asked) {
            const ScriptedUser::Box &question = t.User.Boxes.back();
            QVERIFY2(question.Text.find(rtf) != std::string::npos, question.Text.c_str());
            QCOMPARE(question.Style, vbYesNo | vbQuestion | vbDefaultButton2);
        }
        if (replaced) {
            QVERIFY(ReadAll(rtf) != before);
            QCOMPARE(RtfProblems(ReadAll(rtf)), std::vector<std::string>{});
            QCOMPARE(viewer.Call(callsBefore + 1).back(), rtf);
        } else if (asked) {
            // Kept: the listing the user asked for still comes, from a
            // folder of its own.
            QCOMPARE(ReadAll(rtf), before);
            QCOMPARE(viewer.Calls(), callsBefore + 1);
            const std::filesystem::path listing = viewer.Call(callsBefore + 1).back();
            QCOMPARE(listing.filename().string(), std::string("all.rtf"));
            QCOMPARE(listing.parent_path().parent_path(), temp.Path());
            const bool previewed = tool == "mnuRunPreview" || !printer;
            QCOMPARE(std::filesystem::exists(listing), previewed);
            if (previewed)
                QCOMPARE(RtfProblems(ReadAll(listing)), std::vector<std::string>{});
        } else {
            QCOMPARE(ReadAll(rtf), before);
            QCOMPARE(viewer.Calls(), callsBefore);
        }
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
        // The program's end takes the listings kept for the viewer.
        RunTempFolder::RemoveKeptFolders();
        QVERIFY(std::filesystem::is_empty(temp.Path()));
    }

    // A preview asked for while the viewer shows an earlier one shows the
    // project as it is now, under a name the viewer has not shown yet.
    void EveryPreviewShowsTheListingAsItIsNow() {
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        t.Window->mnu_ToolClick("mnuRunPreview");
        const std::string first = viewer.Call(1).back();
        QCOMPARE(first, t.Folder / "all.rtf");
        WriteAll(t.Files.front(), "Public Sub ChangedSinceTheFirstPreview()\r\nEnd Sub\r\n");

        t.Window->mnu_ToolClick("mnuRunPreview");

        bool came = false;
        const std::string second = viewer.Call(2, &came).back();
        QVERIFY(came);
        QVERIFY(second != first);
        QCOMPARE(Kelo::GetFileName(second), std::string("all.rtf"));
        QVERIFY(ReadAll(second).find("ChangedSinceTheFirstPreview") != std::string::npos);
        QVERIFY(ReadAll(first).find("ChangedSinceTheFirstPreview") == std::string::npos);
        QCOMPARE(RtfProblems(ReadAll(second)), std::vector<std::string>{});
        QVERIFY(t.User.Boxes.empty());
    }

    // Without a printer the question comes before the listing is built (a
    // source that cannot be read does not stop the run first), and after No
    // nothing of the run is left.
    void WithoutAPrinterTheQuestionComesFirstAndNoLeavesNothing() {
        StubViewer viewer;
        viewer.NoPrinter();
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        std::filesystem::remove(t.Files.back());
        t.User.Answer({vbNo});

        t.Window->mnu_ToolClick("mnuRunPrint");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QVERIFY2(t.User.Boxes[0].Text.find("No printer is set up") == 0,
                 t.User.Boxes[0].Text.c_str());
        QVERIFY(!std::filesystem::exists(t.Folder / "all.rtf"));
        QVERIFY(std::filesystem::is_empty(temp.Path()));
        QCOMPARE(viewer.Calls(), 0);
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
    }

    // A project without a document lists into a folder of the run's own in
    // TEMP, never into one name shared with every other run: a printed
    // listing goes with its folder, a previewed one stays for the viewer.
    void AnUnsavedProjectsListingHasAFolderOfItsOwn_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("Print") << "mnuRunPrint";
        QTest::newRow("Preview") << "mnuRunPreview";
    }

    void AnUnsavedProjectsListingHasAFolderOfItsOwn() {
        QFETCH(QString, tool);
        StubViewer viewer;
        RunWindow t;
        TempDir temp;
        ScopedEnv tempFolder("TEMP", temp.Path().string());
        GetProject()->Name("");
        WriteAll(temp / "New Project.rtf", "{\\rtf1 someone else's}");

        t.Window->mnu_ToolClick(tool);
        t.Window->mnu_ToolClick(tool);

        QVERIFY(t.User.Boxes.empty());
        QCOMPARE(ReadAll(temp / "New Project.rtf"), std::string("{\\rtf1 someone else's}"));
        const std::filesystem::path first = viewer.Call(1).back();
        const std::filesystem::path second = viewer.Call(2).back();
        // A printed listing is gone with its folder before the next run.
        QCOMPARE(first != second, tool == "mnuRunPreview");
        for (const std::filesystem::path &listing : {first, second}) {
            QCOMPARE(listing.filename().string(), std::string("New Project.rtf"));
            QCOMPARE(listing.parent_path().parent_path(), temp.Path());
            QCOMPARE(std::filesystem::exists(listing), tool == "mnuRunPreview");
            if (tool == "mnuRunPreview") {
                QCOMPARE(std::filesystem::status(listing.parent_path()).permissions() &
                             std::filesystem::perms::all,
                         std::filesystem::perms::owner_all);
                QCOMPARE(RtfProblems(ReadAll(listing)), std::vector<std::string>{});
            }
        }
        std::filesystem::remove(temp / "New Project.rtf");
        if (tool == "mnuRunPrint")
            QVERIFY(std::filesystem::is_empty(temp.Path()));
        // The previewed ones stay until the program ends, and go then.
        RunTempFolder::RemoveKeptFolders();
        QVERIFY(std::filesystem::is_empty(temp.Path()));
    }

    // A print program that fails: its status and what it said, not "no
    // viewer".
    void AFailingPrintIsShownWithItsStatusAndErrorOutput() {
        StubViewer viewer;
        viewer.ExitStatus(3);
        viewer.ErrorOutput("Error: source file could not be loaded\n");
        RunWindow t;
        t.User.Answer({vbOK});

        t.Window->mnu_ToolClick("mnuRunPrint");

        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        const std::string &text = t.User.Boxes[0].Text;
        QVERIFY2(text.find("failed with exit status 3.\r\nError: source file could not be "
                           "loaded\r\n") != std::string::npos,
                 text.c_str());
        QVERIFY(text.find("No viewer") == std::string::npos);
        QVERIFY(!t.Window->Progress().Running());
        QCOMPARE(BusyCount(), 0);
    }

    // Cancel on the progress panel ends the wait for a print program that
    // never ends: no box, nothing of it left running, the window idle.
    void CancelEndsTheWaitForAHungPrint() {
        StubViewer viewer;
        viewer.Hang();
        RunWindow t;
        const std::vector<bool> idle = t.EnabledStates();
        auto *cancel = t.Control<QPushButton>("cmdCancel");
        t.User.AtPump([&] { QTest::mouseClick(cancel, Qt::LeftButton); },
                      [&] { return viewer.Calls() > 0; });

        t.Window->mnu_ToolClick("mnuRunPrint");

        QVERIFY(t.User.Done());
        QVERIFY(t.User.Boxes.empty());
        const std::vector<pid_t> processes = viewer.HungProcesses();
        QCOMPARE(processes.size(), std::size_t(2));
        for (pid_t pid : processes)
            QVERIFY(!StubViewer::Running(pid));
        QVERIFY(!t.Window->Progress().Running());
        QVERIFY(t.Control<QFrame>("picProgress")->isHidden());
        QCOMPARE(t.EnabledStates(), idle);
        QCOMPARE(BusyCount(), 0);
    }

    void BackupDialogResults_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("Yes") << "cmdYes" << 0;
        QTest::newRow("Cancel") << "cmdCancel" << 1;
        QTest::newRow("close box") << "close" << 1;
        QTest::newRow("Escape") << "escape" << 1;
    }

    void BackupDialogResults() {
        QFETCH(QString, action);
        QFETCH(int, result);
        ScriptedUser user;
        frmBackupFormat form;
        form.AddRow("/p/a&b<c>.bas", "/p/a&b<c>bak.bas");
        QCOMPARE(RowTexts(form.lvw()), QStringList{"a&b<c>.bas|a&b<c>bak.bas|/p/"});
        QCOMPARE(form.lvw().columnCount(), 3);
        QCOMPARE(form.lvw().headerItem()->text(2), "Location");
        QCOMPARE(form.lvw().columnWidth(2), 192);
        user.OnDialog("frmBackupFormat", [&](QDialog &dialog) {
            if (action == "close")
                dialog.close();
            else if (action == "escape")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                ScriptedUser::Click(dialog, qPrintable(action));
        });
        QCOMPARE(ShowModal(form), result);
        QVERIFY(user.Done());
    }

    // Several hundred noted files: the list scrolls.
    void BackupDialogScrollsALongList() {
        frmBackupFormat form;
        for (int row = 0; row < 400; ++row)
            form.AddRow("/p/m" + std::to_string(row) + ".bas",
                        "/p/m" + std::to_string(row) + "bak.bas");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.lvw().topLevelItemCount(), 400);
        QVERIFY(form.lvw().verticalScrollBar()->maximum() > 0);
        QVERIFY(form.height() < 600);
    }
};

QTEST_MAIN(tst_frmMainRun)
#include "tst_frmMainRun.moc"
