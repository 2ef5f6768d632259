#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include "ScriptedUser.h"
#include "StubViewer.h"
#include "TempDir.h"
#include "UiPrompts.h"
#include "format/FormatOptions.h"
#include "frmAbout.h"
#include "frmBackupFormat.h"
#include "frmMainTest.h"
#include "print/RunTempFolder.h"
#include "project/Project.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "settings/SettingsRegistry.h"

using namespace TestSupport;

namespace {

// A user who sees the program's own message boxes, as they show, where the
// scripted user would only read their texts.
class BoxWatcher : public ScriptedUser {
public:
    int MessageBox(const std::string &text, int style, const std::string &title,
                   const std::string &helpFile, int helpContext) override {
        Boxes.push_back({text, style, title});
        return Sorvane::QtUiHooks::MessageBox(text, style, title, helpFile, helpContext);
    }
    // The next box is pictured with what is under it (area, else the window
    // that owns it, else the whole screen), then answered with button.
    void ShootBox(const QString &name, QMessageBox::StandardButton button,
                  std::function<QRect()> area = {});
};

// A module of one procedure of lines statements.
std::string Module(const std::string &name, int lines = 1) {
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\nPublic Sub Go()\r\n";
    for (int i = 0; i < lines; ++i)
        text += "x = " + std::to_string(i) + "\r\n";
    return text + "End Sub\r\n";
}

// Every source of the current project rewritten as one small module; their
// names.
std::vector<std::string> SmallSources() {
    const std::vector<std::string> files = Sorvane::GetProject()->AllFiles();
    for (const std::string &file : files)
        WriteAll(file, Module("M"));
    return files;
}

// A window on the tree fixture whose user pictures the boxes it is told to.
using WatchedTreeWindow = TreeWindowOf<BoxWatcher>;

// A stub viewer for the listings a preview hands over, and a TEMP folder of
// the test's own for the run folders; the folders kept for the viewer go
// with it.
struct StubbedPreview {
    StubViewer Viewer;
    TempDir Temp;
    ScopedEnv TempFolder{"TEMP", Temp.Path().string()};

    ~StubbedPreview() { Sorvane::RunTempFolder::RemoveKeptFolders(); }
};

} // namespace

// Pictures of the main window for a reviewer, written to screenshots/ in the
// build folder. They are not compared with anything; each must exist and
// show more than one colour.
class tst_Screenshots : public QObject {
    Q_OBJECT

public:
    static void Shoot(const QRect &area, const QString &name) {
        QTest::qWait(300);
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage();
        std::filesystem::create_directories(SORVANE_SCREENSHOT_DIR);
        const QString file = QStringLiteral(SORVANE_SCREENSHOT_DIR "/") + name + ".png";
        QVERIFY(image.save(file));
        QVERIFY(QFileInfo::exists(file));
        std::set<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 2; y += 3)
            for (int x = 0; x < image.width() && colours.size() < 2; x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 1, qPrintable(file + " is one flat colour"));
    }

public:
    static void ShootScreen(const QString &name) {
        Shoot(QGuiApplication::primaryScreen()->geometry(), name);
    }

private:
    static void ShowAt(Sorvane::frmMain &window) {
        window.move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Shows the window and runs the menu command; the box the command brings
    // is pictured over the window and answered with button.
    static void ShootCommandBox(WatchedTreeWindow &t, const char *command, const QString &box,
                                QMessageBox::StandardButton button = QMessageBox::Ok) {
        ShowAt(*t.Window);
        t.User.ShootBox(box, button, [&t] { return t.Window->frameGeometry(); });
        t.Window->mnu_ToolClick(command);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Screenshots are taken on an X server (run under xvfb-run)");
    }

    void NoProject() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        ShowAt(*window);
        Shoot(window->frameGeometry(), "frmMain-no-project");
    }

    // The first start with an empty key store: the chooser comes first, then
    // the window where the program puts it, each shown on the whole screen.
    void FirstStart() {
        IsolatedSettings settings;
        ScriptedUser user;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        user.OnDialog("frmMRU", [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            Shoot(screen, "first-start-chooser");
            ScriptedUser::Click(d, "cmdCancel");
        });
        auto window = LoadMainWindow();
        QVERIFY(user.Done());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Shoot(screen, "first-start-window");
    }

    void FixtureProject() {
        TreeWindow t;
        ShowAt(*t.Window);
        Shoot(t.Window->frameGeometry(), "frmMain-project");
    }

    void ProjectMenuOpen() {
        TreeWindow t;
        auto &window = t.Window;
        ShowAt(*window);
        window->menuBar()->setActiveAction(&ToolAction(*window, "mnuProject"));
        QMenu *menu = Menu(*window, "mnuProject");
        QTRY_VERIFY(menu->isVisible());
        Shoot(window->frameGeometry().united(menu->geometry()), "frmMain-project-menu");
        menu->close();
    }

    void SampleWithTreeAndPreview() {
        IsolatedSettings settings;
        ScriptedUser user;
        auto window = LoadMainWindow(SORVANE_SAMPLE_PROJECT);
        ShowAt(*window);
        auto &tree = *window->findChild<QTreeWidget *>("tvw");
        tree.expandAll();
        tree.setCurrentItem(
            tree.findItems("mdlTotals.bas", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        QSignalSpy loads(window.get(), &Sorvane::frmMain::PreviewLoaded);
        QTRY_COMPARE(loads.size(), 1);
        Shoot(window->frameGeometry(), "frmMain-sample-preview");

        // The tree's pop-up, opened by the right button over another node.
        const QRect other = tree.visualItemRect(
            tree.findItems("Customer.cls", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        QCursor::setPos(tree.viewport()->mapToGlobal(other.center()));
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, other.center());
        QMenu *popup = Menu(*window, "mnuTvwPopup");
        QTRY_VERIFY(popup->isVisible());
        Shoot(window->frameGeometry().united(popup->geometry()), "frmMain-tree-popup");
        popup->close();
        QTRY_VERIFY(!popup->isVisible());

        // The same from the keyboard, at the current node.
        tree.setCurrentItem(
            tree.findItems("mdlTotals.bas", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        QTest::keyClick(&tree, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(popup->isVisible());
        Shoot(window->frameGeometry().united(popup->geometry()), "frmMain-tree-popup-keyboard");
        popup->close();
    }

    // The question about a project document another program has changed.
    void QuestionAboutAProjectChangedElsewhere() {
        WatchedTreeWindow t;
        ShowAt(*t.Window);
        WriteAll(t.Path, ReadAll(t.Path) + "; changed\n");
        Sorvane::GetProject()->FormatOptions().IndentSize(3);
        t.User.ShootBox("question-project-changed-elsewhere", QMessageBox::No);
        t.Window->mnu_ToolClick("mnuProjectSave");
        QVERIFY(t.User.Done());
    }

    void AboutBox() {
        IsolatedSettings settings;
        ScriptedUser user;
        Sorvane::frmAbout about;
        about.move(40, 40);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        Shoot(about.frameGeometry(), "frmAbout");
    }

    void OptionDialogsFromTheOptionsMenu() {
        IsolatedSettings settings;
        ScriptedUser user;
        auto window = LoadMainWindow(SORVANE_SAMPLE_PROJECT);
        ShowAt(*window);
        for (const char *dialog : {"frmFormatting", "frmPrinting"})
            user.OnDialog(dialog, [dialog](QDialog &shown) {
                Shoot(shown.frameGeometry(), QStringLiteral("Options-") + dialog);
                ScriptedUser::Click(shown, "cmdCancel");
            });
        window->mnu_ToolClick("mnuOptionsFormatting");
        window->mnu_ToolClick("mnuOptionsPrinting");
        QVERIFY(user.Done());
    }

    void RecentProjectsChooser() {
        TreeWindow t;
        ShowAt(*t.Window);
        for (const char *name : {"Billing & Reports.svk", "Inventory.svk", "Payroll.svk"})
            t.Window->OpenProject(CopyTreeProject(t.Folder, name));
        t.User.OnDialog("frmMRU", [](QDialog &chooser) {
            Shoot(chooser.frameGeometry(), "frmMRU");
            ScriptedUser::Click(chooser, "cmdCancel");
        });
        t.Window->OnMnuProjectRecent();
        QVERIFY(t.User.Done());
    }

    // Qt's own file dialogs, as the user sees them.
    void OpenAndSaveAsDialogs() {
        TreeWindow t;
        ShowAt(*t.Window);
        Sorvane::SetUiPrompts(nullptr);
        CopyTreeProject(t.Folder, "Inventory.svk");
        Sorvane::GetSettingsRegistry().WriteString("frmMain", "OpenDialog", t.Folder / "");
        for (const char *name : {"frmMain-open-dialog", "frmMain-save-as-dialog"})
            t.User.OnDialog("dlg", [name](QDialog &dialog) {
                Shoot(dialog.frameGeometry(), name);
                dialog.reject();
            });
        t.Window->OnMnuProjectOpen();
        bool saved = true;
        t.Window->OnMnuProjectSaveAs(saved);
        QVERIFY(!saved);
        QVERIFY(t.User.Done());
    }

    // The panel as a format run shows it, held at a report of the second file.
    void ProgressPanelDuringARun() {
        TreeWindow t(TreeCopy::FilesToo);
        Sorvane::GetProject()->FormatOptions().Backup(false);
        ShowAt(*t.Window);
        bool shot = false;
        t.User.AtPump(
            [&] {
                Shoot(t.Window->frameGeometry(), "frmMain-progress");
                shot = true;
            },
            [&] { return t.Window->Progress().MainValue() >= 2; });
        t.Window->mnu_ToolClick("mnuRunFormat");
        QVERIFY(shot);
    }

    // A project named on the command line that is not there: said, by its
    // name, before the chooser.
    void MissingProjectOnTheCommandLine() {
        IsolatedSettings settings;
        BoxWatcher user;
        user.ShootBox("start-missing-project", QMessageBox::Ok);
        user.CancelChooser();
        auto window = LoadMainWindow("/media/usb/Billing/Billing.svk");
        QVERIFY(user.Done());
    }

    // No to replacing a file of the user's: the file stays, the listing
    // comes from a folder of its own.
    void KeepingTheUsersFile() {
        StubbedPreview preview;
        WatchedTreeWindow t(TreeCopy::FilesToo);
        WriteAll(t.Folder / "all.rtf", "{\\rtf1 my own notes}");
        ShootCommandBox(t, "mnuRunPreview", "preview-keeps-users-file", QMessageBox::No);
        QVERIFY(t.User.Done());
        QCOMPARE(ReadAll(t.Folder / "all.rtf"), std::string("{\\rtf1 my own notes}"));
        QCOMPARE(std::filesystem::path(preview.Viewer.Call(1).back()).parent_path().parent_path(),
                 preview.Temp.Path());
    }

    // One notice for every file a format run left alone.
    void OneNoticeForFilesLeftAlone() {
        WatchedTreeWindow t(TreeCopy::FilesToo);
        Sorvane::GetProject()->FormatOptions().Backup(false);
        const std::vector<std::string> files = SmallSources();
        WriteAll(files[1], Module("Big", 90000));
        const int other = ::open(files[2].c_str(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(::flock(other, LOCK_EX), 0);
        ShootCommandBox(t, "mnuRunFormat", "format-left-alone-notice");
        ::close(other);
        QVERIFY(t.User.Done());
    }

    // One notice for the files a preview left out of the listing.
    void NoticeForFilesLeftOutOfTheListing() {
        StubbedPreview preview;
        WatchedTreeWindow t(TreeCopy::FilesToo);
        const std::vector<std::string> files = SmallSources();
        WriteAll(files[1], Module("M") + std::string(1, '\0'));
        std::string utf16 = "\xFF\xFE";
        for (const char c : Module("U"))
            utf16 += std::string{c, '\0'};
        WriteAll(files[2], utf16);
        ShootCommandBox(t, "mnuRunPreview", "preview-left-out-notice");
        QVERIFY(t.User.Done());
        QVERIFY(!preview.Viewer.Call(1).empty());
    }

    // A run stopped by a file gone since the project was opened: the error,
    // how many files were formatted, and the read-only file left alone.
    void StoppedRunTellsWhatItDid() {
        WatchedTreeWindow t(TreeCopy::FilesToo);
        Sorvane::GetProject()->FormatOptions().Backup(false);
        const std::vector<std::string> files = SmallSources();
        std::filesystem::permissions(files[1], std::filesystem::perms::owner_read);
        std::filesystem::remove(files[2]);
        ShootCommandBox(t, "mnuRunFormat", "format-stopped-run");
        QVERIFY(t.User.Done());
    }

    // Backups named as their files are refused on the Backup page.
    void BackupWithoutPrefixOrSuffix() {
        IsolatedSettings settings;
        BoxWatcher user;
        auto window = LoadMainWindow(SORVANE_SAMPLE_PROJECT);
        ShowAt(*window);
        Sorvane::GetProject()->FormatOptions().Backup(true);
        user.OnDialog("frmFormatting", [&](QDialog &dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QTabWidget *>("tabs")->setCurrentIndex(4);
            dialog.findChild<QLineEdit *>("txtBackupPrefix")->setText(QString());
            dialog.findChild<QLineEdit *>("txtBackupSuffix")->setText(QString());
            // OK after this step, so that the refusal comes as a box of its own.
            QTimer::singleShot(0, &dialog, [&dialog] { ScriptedUser::Click(dialog, "cmdOK"); });
        });
        user.ShootBox("options-backup-refused", QMessageBox::Ok);
        user.OnDialog("frmFormatting", [](QDialog &dialog) {
            QVERIFY(dialog.isVisible());
            ScriptedUser::Click(dialog, "cmdCancel");
        });
        window->mnu_ToolClick("mnuOptionsFormatting");
        QVERIFY(user.Done());
    }

    // An error of the common display: the error icon, the file named.
    void ErrorOfADroppedMissingProject() {
        WatchedTreeWindow t;
        ShowAt(*t.Window);
        t.User.ShootBox("error-dropped-missing-project", QMessageBox::Ok,
                        [&] { return t.Window->frameGeometry(); });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/media/usb/Billing/Billing.svk")});
        const QPoint at(40, 40);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t.Window.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t.Window.get(), &drop);
        QVERIFY(t.User.Done());
    }

    // A long folder name: the status bar shortens the path in its middle.
    void LongPathInTheStatusBar() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        Sorvane::GetProject()->NewFile();
        const std::string deep =
            folder / "Quarterly Billing and Accounts Receivable Reconciliation Tools 2026";
        std::filesystem::create_directories(deep);
        WriteAll(deep + "/mdlTotals.bas", Module("mdlTotals"));
        window->RefreshCommands();
        user.ChooseFiles({QString::fromStdString(deep + "/mdlTotals.bas")});
        window->OnMnuFilesAdd();
        ShowAt(*window);
        auto &tree = *window->findChild<QTreeWidget *>("tvw");
        tree.setCurrentItem(tree.topLevelItem(0));
        QTRY_VERIFY(!window->findChild<QTimer *>("tmrTvw")->isActive());
        Shoot(window->frameGeometry(), "frmMain-long-path");
    }

    void BackupQuestion() {
        ScriptedUser user;
        Sorvane::frmBackupFormat form;
        for (const char *name : {"Module1", "frmMain", "Helpers"})
            form.AddRow(std::string("/home/ann/vb/Billing/") + name + ".bas",
                        std::string("/home/ann/vb/Billing/") + name + "bak.bas");
        form.move(20, 20);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Shoot(form.frameGeometry(), "frmBackupFormat");
    }
};

void BoxWatcher::ShootBox(const QString &name, QMessageBox::StandardButton button,
                          std::function<QRect()> area) {
    OnDialog(QString(), [=](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QRect shown = QGuiApplication::primaryScreen()->geometry();
        if (area)
            shown = area().united(box.frameGeometry());
        else if (box.parentWidget())
            shown = box.parentWidget()->window()->frameGeometry().united(box.frameGeometry());
        tst_Screenshots::Shoot(shown, name);
        box.button(button)->click();
    });
}

QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
