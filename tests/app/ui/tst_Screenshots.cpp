#include <filesystem>
#include <set>

#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "ScriptedUser.h"
#include "TempDir.h"
#include "UiPrompts.h"
#include "format/FormatOptions.h"
#include "frmAbout.h"
#include "frmBackupFormat.h"
#include "frmMainTest.h"
#include "project/Project.h"
#include "project/SettingsRegistry.h"
#include "services/Progress.h"

using namespace TestSupport;

// Pictures of the main window for a reviewer, written to screenshots/ in the
// build folder. They are not compared with anything; each must exist and
// show more than one colour.
class tst_Screenshots : public QObject {
    Q_OBJECT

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

    static void ShowAt(Sorvane::frmMain &window) {
        window.move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        auto window = LoadMainWindow(CopyTreeFixture(folder));
        Sorvane::GetProject()->FormatOptions().Backup(false);
        ShowAt(*window);
        bool shot = false;
        user.AtPump(
            [&] {
                Shoot(window->frameGeometry(), "frmMain-progress");
                shot = true;
            },
            [&] { return window->Progress().MainValue() >= 2; });
        window->mnu_ToolClick("mnuRunFormat");
        QVERIFY(shot);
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

QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
