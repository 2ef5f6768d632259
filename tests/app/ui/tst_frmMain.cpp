#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include "KeyStore.h"
#include "Registry.h"
#include "ScriptedUser.h"
#include "frmMainTest.h"
#include "mdlComCtrl.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "settings/SettingsRegistry.h"
#include "ui/forms/frmFormatting.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

// The tools enabled whenever no run is active.
const std::set<QString> AlwaysOn = {
    "mnuProject",     "mnuProjectNew",  "mnuProjectOpen",   "mnuProjectMRU1",  "mnuProjectMRU2",
    "mnuProjectMRU3", "mnuProjectMRU4", "mnuProjectMRU5",   "mnuProjectMRU6",  "mnuProjectMRU7",
    "mnuProjectMRU8", "mnuProjectMRU9", "mnuProjectRecent", "mnuProjectExit",  "mnuFiles",
    "mnuRun",         "mnuOptions",     "mnuHelp",          "mnuHelpContents", "mnuHelpAbout"};

QString Names(const std::set<QString> &names) {
    QStringList list(names.begin(), names.end());
    return list.join(' ');
}

std::set<QString> EnabledTools(const frmMain &window) {
    std::set<QString> names;
    for (const auto &tool : window.mnu().Tools())
        if (tool->Enabled())
            names.insert(tool->Name());
    return names;
}

// A band's appearances as names, with "|" where a separator stands.
QStringList Layout(const QWidget &band) {
    QStringList names;
    for (const QAction *action : band.actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

Kelo::Registry Store() { return GetSettingsRegistry(); }

// A project document with no files.
std::string EmptyProject(const TempDir &folder, const std::string &name = "empty.svk") {
    const std::string path = folder / name;
    WriteAll(path, "[Main]\nName=Sorvane\nVersion=1.0.0\n[Files]\nCount=0\n");
    return path;
}

QTreeWidget &Tree(const frmMain &window) { return *window.findChild<QTreeWidget *>("tvw"); }
QLabel &Panel(const frmMain &window, const char *key) {
    return *window.findChild<QLabel *>(QString::fromLatin1(key));
}

void Activate(frmMain &window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class tst_frmMain : public QObject {
    Q_OBJECT

private slots:
    void ToolsAreNumberedInTableOrder() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        const auto &tools = window->mnu().Tools();
        QCOMPARE(tools.size(), std::size_t(32));
        for (std::size_t i = 0; i < tools.size(); ++i)
            QCOMPARE(tools[i]->ID(), std::int32_t(i + 1));
        QCOMPARE(tools.back()->Name(), QString("mnuHelpAbout"));
        QCOMPARE(tools.back()->Description(), QString("About Sorvane"));
        QVERIFY(tools[6]->Caption().isEmpty()); // mnuProjectMRU1
    }

    void EnabledStatesFollowProjectSelectionAndRun() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        const std::string withFiles = CopyTreeProject(folder);
        const std::string withoutFiles = EmptyProject(folder);
        auto topNode = [&] {
            auto *node = new QTreeWidgetItem(&Tree(*window), {"Module9.bas"});
            Tree(*window).setCurrentItem(node);
        };
        auto childNode = [&] {
            auto *top = new QTreeWidgetItem(&Tree(*window), {"G.vbg"});
            auto *child = new QTreeWidgetItem(top, {"P1.vbp"});
            Tree(*window).setCurrentItem(child);
        };
        const std::set<QString> options = {"mnuProjectClose",      "mnuProjectSaveAs",
                                           "mnuFilesAdd",          "mnuOptionsPrinting",
                                           "mnuOptionsFormatting", "mnuOptionsPreview"};
        const std::set<QString> run = {"mnuFilesClear", "mnuRunPrint", "mnuRunPreview",
                                       "mnuRunFormat"};
        auto join = [](std::initializer_list<std::set<QString>> sets) {
            std::set<QString> all;
            for (const auto &set : sets)
                all.insert(set.begin(), set.end());
            return all;
        };
        struct Row {
            const char *Name;
            std::function<void()> Setup;
            std::set<QString> Enabled;
            bool SplitterShown;
        };
        const Row rows[] = {
            {"no project", [] {}, AlwaysOn, false},
            {"new project",
             [&] {
                 FreshProgramState();
                 GetProject()->NewFile();
             },
             join({AlwaysOn, options, {"mnuProjectSave"}}), true},
            {"opened without files", [&] { window->OpenProject(withoutFiles); },
             join({AlwaysOn, options}), true},
            {"opened, top-level file selected",
             [&] {
                 window->OpenProject(withFiles);
                 topNode();
             },
             join({AlwaysOn, options, run, {"mnuFilesRemove"}}), true},
            {"changed, file inside a project selected",
             [&] {
                 window->OpenProject(withFiles);
                 childNode();
                 GetProject()->Changed();
             },
             join({AlwaysOn, options, run, {"mnuProjectSave"}}), true},
            {"running",
             [&] {
                 window->OpenProject(withFiles);
                 window->Progress().Start();
             },
             {},
             true},
        };
        for (const Row &row : rows) {
            Tree(*window).clear();
            row.Setup();
            window->RefreshCommands();
            QVERIFY2(EnabledTools(*window) == row.Enabled,
                     qPrintable(row.Name + (": " + Names(EnabledTools(*window)))));
            QVERIFY2(!window->findChild<QSplitter *>("spl")->isHidden() == row.SplitterShown,
                     row.Name);
            window->Progress().DoStop();
            GetProject()->CloseFile(); // answers no question: nothing is asked on close
        }
        QVERIFY(user.Boxes.empty());
    }

    void TitlesShowTheProjectLiterally() {
        IsolatedSettings settings;
        TempDir folder;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        window->winId();
        auto titleOf = [&](const std::string &name) {
            const std::string path = folder / name;
            WriteAll(path, ReadAll(EmptyProject(folder)));
            window->OpenProject(path);
            return window->windowHandle()->title();
        };
        const QString dir = QString::fromStdString(folder.Path().string()) + "/";
        QCOMPARE(window->windowHandle()->title(), QString("Sorvane"));
        QCOMPARE(titleOf("App.svk"), dir + "App - Sorvane");
        QCOMPARE(titleOf("App.SVK"), dir + "App.SVK - Sorvane");
        QCOMPARE(titleOf("R&D [*].svk"), dir + "R&D [*] - Sorvane");

        // 75 characters stay whole, 76 become "..." and the last 70.
        const int room = 75 - int(dir.size());
        const QString name75 = dir + QString(room, 'a');
        QCOMPARE(titleOf(name75.mid(dir.size()).toStdString() + ".svk"), name75 + " - Sorvane");
        const QString name76 = dir + QString(room + 1, 'b');
        QCOMPARE(titleOf(name76.mid(dir.size()).toStdString() + ".svk"),
                 "..." + name76.right(70) + " - Sorvane");

        FreshProgramState();
        GetProject()->NewFile();
        window->RefreshCommands();
        QCOMPARE(window->windowHandle()->title(), QString("[New Project] - Sorvane"));
    }

    void ShortenPathCountsCharacters() {
        QCOMPARE(frmMain::ShortenPath(QString(75, 'x')), QString(75, 'x'));
        QCOMPARE(frmMain::ShortenPath(QString(76, 'x')), "..." + QString(70, 'x'));
        // Characters outside the first plane take two UTF-16 units; none is cut.
        QString wide;
        for (int i = 0; i < 76; ++i)
            wide += QString::fromUcs4(U"\U0001F600", 1);
        QString expected = "...";
        for (int i = 0; i < 70; ++i)
            expected += QString::fromUcs4(U"\U0001F600", 1);
        QCOMPARE(frmMain::ShortenPath(wide), expected);
        QCOMPARE(frmMain::ShortenPath(wide.left(150)), wide.left(150)); // 75 characters
    }

    void DispatchIgnoresCase() {
        TreeWindow t;
        auto &window = t.Window;
        window->show();

        GetProject()->Changed();
        window->mnu_ToolClick("MNUPROJECTSAVE");
        QVERIFY(!GetProject()->Dirty());

        // Menu titles and unknown names run nothing.
        const std::shared_ptr<Project> before = GetProject();
        for (const char *name : {"mnuProject", "MNUFILES", "mnuHelp", "mnuProjectMRU", "nothing"})
            window->mnu_ToolClick(name);
        QCOMPARE(GetProject(), before);

        window->mnu_ToolClick("MnuProjectMru1"); // the project itself, opened afresh
        QVERIFY(GetProject() != before);
        QCOMPARE(GetProject()->Name(), t.Path);

        window->mnu_ToolClick("MNUPROJECTEXIT");
        QVERIFY(!window->isVisible());
        QVERIFY(t.User.Boxes.empty());
    }

    void TheWindowStopsListeningToProjectsItLetGo() {
        TreeWindow t;
        auto &window = t.Window;
        const std::shared_ptr<Project> first = GetProject();
        window->OpenProject(t.Path);
        QVERIFY(GetProject() != first);
        GetProject()->Changed();
        QVERIFY(ToolAction(*window, "mnuProjectSave").isEnabled());
        // Both projects outlive the window; a listener left behind would
        // call into it (which the address sanitizer reports).
        window.reset();
        first->Changed();
        GetProject()->Changed();
    }

    void BandsShowTheirSeparators() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        QCOMPARE(Layout(*window->findChild<QToolBar *>("Toolbar")),
                 QString("mnuProjectNew mnuProjectOpen mnuProjectSave | mnuFilesAdd "
                         "mnuFilesRemove | mnuRunPrint mnuRunPreview mnuRunFormat | "
                         "mnuOptionsPreview | mnuHelpContents")
                     .split(' '));
        QCOMPARE(Layout(*Menu(*window, "mnuProject")),
                 QString("mnuProjectNew mnuProjectOpen mnuProjectClose | mnuProjectSave "
                         "mnuProjectSaveAs | mnuProjectMRU1 mnuProjectMRU2 mnuProjectMRU3 "
                         "mnuProjectMRU4 mnuProjectMRU5 mnuProjectMRU6 mnuProjectMRU7 "
                         "mnuProjectMRU8 mnuProjectMRU9 mnuProjectRecent | mnuProjectExit")
                     .split(' '));
        QCOMPARE(Layout(*Menu(*window, "mnuRun")),
                 QString("mnuRunPrint mnuRunPreview | mnuRunFormat").split(' '));
        QCOMPARE(Layout(*Menu(*window, "mnuOptions")),
                 QString("mnuOptionsPrinting mnuOptionsFormatting | mnuOptionsPreview").split(' '));
        QCOMPARE(Layout(*Menu(*window, "mnuHelp")),
                 QString("mnuHelpContents | mnuHelpAbout").split(' '));
        QCOMPARE(Layout(*Menu(*window, "mnuTvwPopup")),
                 QString("mnuFilesAdd mnuFilesRemove | mnuOptionsPreview").split(' '));
        QCOMPARE(Layout(*window->menuBar()),
                 QString("mnuProject mnuFiles mnuRun mnuOptions mnuHelp").split(' '));

        // With no recent project, the two separators around the hidden tools
        // show as one.
        QMenu &project = *Menu(*window, "mnuProject");
        project.popup(QPoint(0, 0));
        QTRY_VERIFY(project.isVisible());
        int shownSeparators = 0;
        for (QAction *action : project.actions())
            if (action->isSeparator() && !project.actionGeometry(action).isEmpty())
                ++shownSeparators;
        QCOMPARE(shownSeparators, 2);
        project.close();
    }

    void ButtonsAndMenusClickTheSameTool() {
        TreeWindow t;
        auto &window = t.Window;
        Activate(*window);
        QSignalSpy clicks(&window->mnu(), &CommandBar::ToolClick);
        t.User.CancelFileDialog();
        QWidget *add = window->findChild<QToolBar *>("Toolbar")->widgetForAction(
            &ToolAction(*window, "mnuFilesAdd"));
        QTest::mouseClick(add, Qt::LeftButton);

        window->mnu().PopupBand("mnuTvwPopup", window->mapToGlobal(QPoint(40, 80)));
        QMenu &popup = *Menu(*window, "mnuTvwPopup");
        QTRY_VERIFY(popup.isVisible());
        QTest::mouseClick(&popup, Qt::LeftButton, {},
                          popup.actionGeometry(&ToolAction(*window, "mnuOptionsPreview")).center());
        QTRY_COMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0].first().toString(), QString("mnuFilesAdd"));
        QCOMPARE(clicks[1].first().toString(), QString("mnuOptionsPreview"));
        QVERIFY(t.User.Boxes.empty());
    }

    // Shift+F10 and the Menu key open the tree's pop-up for the current node,
    // at the node (or just above it where the screen ends below), on a node
    // of every kind: group, project, module, other file, member of either.
    void TheKeyboardOpensTheTreesPopUpAtTheCurrentNode() {
        TreeWindow t;
        auto &window = t.Window;
        Activate(*window);
        auto &tree = *window->findChild<QTreeWidget *>("tvw");
        tree.expandAll();
        QMenu &popup = *Menu(*window, "mnuTvwPopup");
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
        int nodes = 0;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++nodes) {
            for (const auto &key : keys) {
                const QString where = (*it)->text(0) + " " + QString::number(key.Key);
                tree.setCurrentItem(*it);
                QTest::keyClick(&tree, key.Key, key.Modifiers);
                QTRY_VERIFY2(popup.isVisible(), qPrintable(where));
                QCOMPARE(tree.currentItem(), *it);
                const QPoint at =
                    tree.viewport()->mapToGlobal(tree.visualItemRect(*it).bottomLeft());
                QVERIFY2(popup.x() == at.x() && (popup.y() == at.y() ||
                                                 std::abs(popup.geometry().bottom() - at.y()) <= 1),
                         qPrintable(where));
                popup.close();
                QTRY_VERIFY(!popup.isVisible());
            }
        }
        QVERIFY(nodes >= 6);
        // F10 alone is no pop-up key.
        QTest::keyClick(&tree, Qt::Key_F10);
        QVERIFY(!popup.isVisible());
        QVERIFY(t.User.Boxes.empty());
    }

    void EveryPictureLoads() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        int pictures = 0;
        for (const auto &tool : window->mnu().Tools()) {
            if (tool->Picture().isNull())
                continue;
            ++pictures;
            QVERIFY2(!tool->Picture().pixmap(16, 16).isNull(), qPrintable(tool->Name()));
        }
        QCOMPARE(pictures, 10);
        QCOMPARE(window->iml().size(), std::size_t(10));
        for (int type = 0; type <= 9; ++type) {
            const auto picture = window->iml().find(QStringLiteral("I%1").arg(type));
            QVERIFY(picture != window->iml().end());
            QVERIFY(!picture->second.pixmap(16, 16).isNull());
        }
    }

    // Leaving a menu opened from the keyboard with Escape puts the selected
    // file's path back in its panel.
    void EscapeFromAKeyboardMenuPutsTheFilePanelBack() {
        TreeWindow t;
        auto &window = t.Window;
        Activate(*window);
        QTreeWidget &tree = Tree(*window);
        tree.setCurrentItem(tree.topLevelItem(0));
        tree.setFocus();
        QLabel &fileName = Panel(*window, "FileName");
        const QString path = tree.currentItem()->data(0, NodeTagRole).toString();
        QCOMPARE(fileName.text(), path);

        QMenu &project = *Menu(*window, "mnuProject");
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(project.isVisible());
        project.setActiveAction(&ToolAction(*window, "mnuProjectNew"));
        QTRY_COMPARE(fileName.text(), QString("Create a new project."));
        QTest::keyClick(&project, Qt::Key_Escape);
        QTRY_VERIFY(!project.isVisible());
        if (QWidget *bar = QApplication::focusWidget(); bar == window->menuBar())
            QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(fileName.text(), path);
    }

    // Every command of a menu has an access key of its own, and the menu bar
    // keeps room for every title however small the window is made.
    void MenusKeepTheirKeysAndTheirRoom() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        for (QAction *title : window->menuBar()->actions()) {
            QSet<QChar> keys;
            for (QAction *action : title->menu()->actions()) {
                const qsizetype at = action->text().indexOf('&');
                if (action->isSeparator() || at < 0 || at + 1 >= action->text().size())
                    continue;
                const QChar key = action->text().at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(action->text()));
                keys.insert(key);
            }
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(40, 40);
        QTRY_VERIFY(window->width() >= window->menuBar()->sizeHint().width());
        QVERIFY(window->centralWidget()->height() > 0);
        for (QAction *title : window->menuBar()->actions()) {
            const QRect place = window->menuBar()->actionGeometry(title);
            QVERIFY2(!place.isEmpty() && place.right() < window->menuBar()->width(),
                     qPrintable(title->text()));
        }
    }

    void HoveringShowsTheDescription() {
        TreeWindow t;
        auto &window = t.Window;
        Activate(*window);
        // The focus made the first node current; no node is wanted here.
        Tree(*window).setCurrentItem(nullptr);
        QLabel &fileName = Panel(*window, "FileName");
        QCOMPARE(fileName.text(), QString("No files selected"));

        QMenu &project = *Menu(*window, "mnuProject");
        project.popup(QPoint(0, 0));
        QTRY_VERIFY(project.isVisible());
        auto pointAt = [&](const char *tool) {
            QTest::mouseMove(&project, project.actionGeometry(&ToolAction(*window, tool)).center());
        };
        pointAt("mnuProjectNew");
        QTRY_COMPARE(fileName.text(), QString("Create a new project."));
        pointAt("mnuProjectSaveAs");
        QTRY_COMPARE(fileName.text(), QString());
        project.close();
        QCOMPARE(fileName.text(), QString("No files selected"));

        QWidget *save = window->findChild<QToolBar *>("Toolbar")->widgetForAction(
            &ToolAction(*window, "mnuProjectSave"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(save, &enter);
        QCOMPARE(fileName.text(), QString("Save the current project."));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(save, &leave);
        QCOMPARE(fileName.text(), QString("No files selected"));
    }

    void ShortcutsWinOverThePanes() {
        TreeWindow t;
        auto &window = t.Window;
        const std::string &path = t.Path;
        Activate(*window);
        QSignalSpy clicks(&window->mnu(), &CommandBar::ToolClick);

        auto *preview = window->findChild<QPlainTextEdit *>("rtf");
        preview->setPlainText("some text");
        preview->setFocus();
        GetProject()->Changed();
        const std::string before = ReadAll(path);
        QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!GetProject()->Dirty());
        QVERIFY(ReadAll(path) != before);
        QVERIFY(!ToolAction(*window, "mnuProjectSave").isEnabled());

        // In the preview the text keys act on its text: Ctrl+A selects all
        // of it, and Del takes no file out of the project.
        QTest::keyClick(preview, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(preview->textCursor().selectedText(), QString("some text"));
        Tree(*window).setCurrentItem(Tree(*window).topLevelItem(0));
        QVERIFY(ToolAction(*window, "mnuFilesRemove").isEnabled());
        preview->setFocus();
        QTest::keyClick(preview, Qt::Key_Delete);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(preview->toPlainText(), QString("some text"));

        t.User.CancelFileDialog();

        QTreeWidget &tree = Tree(*window);
        tree.setFocus();
        Tree(*window).setCurrentItem(new QTreeWidgetItem(&tree, {"Module9.bas"}));
        window->RefreshCommands();
        QTest::keyClick(&tree, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(clicks.last().first().toString(), QString("mnuFilesAdd"));
        // Del on a whole entry of the project asks first; No keeps it.
        t.User.Answer({vbNo});
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(clicks.last().first().toString(), QString("mnuFilesRemove"));
        QCOMPARE(clicks.size(), 3);
        QCOMPARE(t.User.Boxes.size(), std::size_t(1));
        QCOMPARE(t.User.Boxes[0].Style, vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(tree.currentItem()->text(0), QString("Module9.bas"));
    }

    void CloseAsksBeforeLosingChanges() {
        TreeWindow t;
        auto &window = t.Window;
        auto &user = t.User;
        const std::string &path = t.Path;
        window->show();
        const std::string saved = ReadAll(path);

        // During a run the close is refused, saying why, and forgotten.
        GetProject()->Changed();
        window->Progress().Start();
        user.Answer({vbOK});
        QVERIFY(!window->close());
        window->Progress().DoStop();
        QCOMPARE(user.Boxes.size(), std::size_t(1));
        user.Boxes.clear();

        user.Answer({vbCancel});
        QVERIFY(!window->close());
        QCOMPARE(user.Texts(), std::vector<std::string>{"Save changes to \"all.svk\"?"});
        // Enter alone neither writes nor drops anything.
        QCOMPARE(user.Boxes[0].Style, vbYesNoCancel | vbQuestion | vbDefaultButton3);
        QCOMPARE(user.Boxes[0].Title, std::string("Sorvane"));

        user.Answer({vbYes});
        QVERIFY(window->close());
        QVERIFY(!GetProject()->Dirty());
        QVERIFY(ReadAll(path) != saved);
        QVERIFY(user.Done());
    }

    void CloseWithNoKeepsTheFile() {
        TreeWindow t;
        t.Window->show();
        const std::string saved = ReadAll(t.Path);
        GetProject()->Changed();
        t.User.Answer({vbNo});
        QVERIFY(t.Window->close());
        QCOMPARE(ReadAll(t.Path), saved);
        QVERIFY(t.User.Done());
    }

    void YesOnANewProjectKeepsTheWindowOpen() {
        IsolatedSettings settings;
        ScriptedUser user({vbYes});
        user.CancelChooser();
        auto window = LoadMainWindow();
        window->show();
        FreshProgramState();
        GetProject()->NewFile();
        GetProject()->Changed();
        // Yes asks for a name; without one nothing is saved, so the window stays.
        user.CancelFileDialog();
        QVERIFY(!window->close());
        QCOMPARE(user.Texts(), std::vector<std::string>{"Save changes to the new project?"});
        QCOMPARE(user.Requests.size(), std::size_t(1));
        QVERIFY(user.Done());
        GetProject()->CloseFile();
    }

    void PlacementSplitterAndRecentProjectsSurviveARestart() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string first = CopyTreeProject(folder, "first.svk");
        const std::string second = CopyTreeProject(folder, "second.svk");
        ScriptedUser user;
        {
            auto window = LoadMainWindow(first);
            window->OpenProject(second);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->setGeometry(40, 50, 620, 430);
            auto *splitter = window->findChild<QSplitter *>("spl");
            QTRY_VERIFY(splitter->width() > 300);
            splitter->setSizes({230, splitter->width() - 230 - splitter->handleWidth()});
            QVERIFY(window->close());
        }
        QCOMPARE(Store().ReadDouble("frmMain", "Splitter", 0), 230.0);
        auto window = LoadMainWindow(first);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->geometry(), QRect(40, 50, 620, 430));
        QTRY_COMPARE(window->findChild<QSplitter *>("spl")->sizes().value(0), 230);
        // Opening the first again put it on top.
        QCOMPARE(GetMRU().Count(), 2);
        QCOMPARE(GetMRU().File(1), first);
        QCOMPARE(GetMRU().File(2), second);
        QVERIFY(user.Boxes.empty());
    }

    // The first start, with an empty key store: the window takes two thirds of
    // the screen, centred, and the chooser shown before it is centred on it,
    // without minimise or maximise buttons.
    void FirstStartCentresTheWindowAndItsChooser() {
        IsolatedSettings settings;
        ScriptedUser user;
        QRect chooser;
        Qt::WindowFlags flags;
        user.OnDialog("frmMRU", [&](QDialog &d) {
            chooser = d.frameGeometry();
            flags = d.windowFlags();
            ScriptedUser::Click(d, "cmdCancel");
        });
        auto window = LoadMainWindow();
        QVERIFY(user.Done());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->size(), QSize(area.width() * 2 / 3, area.height() * 2 / 3));
        const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 8; };
        QVERIFY(near(window->frameGeometry().center(), area.center()));
        QVERIFY(area.contains(window->frameGeometry()));
        QVERIFY(near(chooser.center(), area.center()));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    // The help page's table of errors explains every code the program's
    // message table can show.
    void TheHelpPageExplainsEveryProgramCode() {
        QFile file(QStringLiteral(SORVANE_HELP_PAGE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        for (const auto &[id, message] : ProgramErrors().Messages)
            QVERIFY2(page.contains(QStringLiteral("<dt>X%1</dt>").arg(id)), message.c_str());
    }

    // The help page lists exactly the command bar's shortcuts, each with its
    // command, and F1; the topics the dialogs open stay.
    void TheHelpPageListsEveryShortcut() {
        IsolatedSettings settings;
        ScriptedUser user;
        user.CancelChooser();
        auto window = LoadMainWindow();
        QFile file(QStringLiteral(SORVANE_HELP_PAGE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QMap<QString, QString> listed;
        const QRegularExpression row(
            QStringLiteral("<tr><td><kbd>([^<]+)</kbd></td><td>([^<]+)</td></tr>"));
        for (const QRegularExpressionMatch &match : row.globalMatch(page))
            listed.insert(match.captured(1), match.captured(2));

        QStringList keys{QStringLiteral("F1")};
        for (const auto &tool : window->mnu().Tools()) {
            const QString key = tool->Action().shortcut().toString(QKeySequence::PortableText);
            if (key.isEmpty())
                continue;
            keys << key;
            const QString caption = tool->Caption().remove(u'&');
            QVERIFY2(listed.value(key).endsWith(u' ' + caption), qPrintable(key + " " + caption));
        }
        QStringList shown = listed.keys();
        shown.sort();
        keys.sort();
        QCOMPARE(shown, keys);
        QVERIFY(listed.value("F1").endsWith("Contents..."));
        QVERIFY(page.contains(R"(id="1001")"));
        QVERIFY(page.contains(R"(id="1002")"));

        // Every "Menu > Command" the page names is a command of that menu,
        // and the backup switch goes by the caption its box shows.
        const QRegularExpression path(QStringLiteral("<i>([^<&]+)\\s&#9656;\\s+([^<]+)</i>"));
        int paths = 0;
        for (const QRegularExpressionMatch &match : path.globalMatch(page)) {
            ++paths;
            const QMenu *menu = Menu(*window, qPrintable("mnu" + match.captured(1).trimmed()));
            QVERIFY2(menu, qPrintable(match.captured(0)));
            QStringList captions;
            for (const QAction *action : menu->actions())
                captions << action->text().remove(u'&');
            QVERIFY2(captions.contains(match.captured(2).simplified()),
                     qPrintable(match.captured(0)));
        }
        QVERIFY(paths > 0);
        const QString backup =
            GetFormattingDialog().findChild<QCheckBox *>("chkBackup")->text().remove(u'&');
        QVERIFY2(page.simplified().contains("<i>" + backup + "</i>"), qPrintable(backup));
    }

    void AnUnshownSplitterKeepsItsWidth() {
        const std::pair<const char *, double> rows[] = {
            {"210", 210}, {"not a number", 170}, {"-5", 170}, {"1e400", 170}};
        for (const auto &[stored, written] : rows) {
            IsolatedSettings settings;
            ScriptedUser user;
            user.CancelChooser();
            Store().WriteString("frmMain", "Splitter", stored);
            auto window = LoadMainWindow();
            QVERIFY(window->close());
            QVERIFY2(Store().ReadDouble("frmMain", "Splitter", 0) == written, stored);
        }
    }

    void RecentProjectsFillTheMenu() {
        IsolatedSettings settings;
        ScriptedUser user;
        const QString longPath = "/" + QString(80, 'l') + ".svk";
        Kelo::Registry store = Store();
        store.WriteString("frmMain\\MRU", "F1", "/work/R&D/a.svk");
        store.WriteString("frmMain\\MRU", "F2", longPath.toStdString());
        for (int n = 3; n <= 9; ++n)
            store.WriteString("frmMain\\MRU", "F" + std::to_string(n), "/p/" + std::to_string(n));

        user.CancelChooser();
        auto nine = LoadMainWindow();
        QCOMPARE(ToolAction(*nine, "mnuProjectMRU1").text(), QString("&1 /work/R&&D/a.svk"));
        QCOMPARE(ToolAction(*nine, "mnuProjectMRU2").text(), "&2 ..." + longPath.right(70));
        QCOMPARE(ToolAction(*nine, "mnuProjectMRU9").text(), QString("&9 /p/9"));
        QVERIFY(ToolAction(*nine, "mnuProjectMRU9").isVisible());
        QVERIFY(!ToolAction(*nine, "mnuProjectRecent").isVisible());

        store.WriteString("frmMain\\MRU", "F10", "/p/10");
        user.CancelChooser();
        auto ten = LoadMainWindow();
        QCOMPARE(GetMRU().Count(), 10);
        QVERIFY(ToolAction(*ten, "mnuProjectRecent").isVisible());
        QCOMPARE(ToolAction(*ten, "mnuProjectMRU9").text(), QString("&9 /p/9"));
    }

    void RecentProjectsEndAtTheFirstGap() {
        IsolatedSettings settings;
        ScriptedUser user;
        Kelo::Registry store = Store();
        for (const char *name : {"F1", "F2", "F4"})
            store.WriteString("frmMain\\MRU", name, std::string("/p/") + name);
        user.CancelChooser();
        auto window = LoadMainWindow();
        QCOMPARE(GetMRU().Count(), 2);
        QVERIFY(ToolAction(*window, "mnuProjectMRU2").isVisible());
        QVERIFY(!ToolAction(*window, "mnuProjectMRU3").isVisible());
        QVERIFY(window->close());
        QCOMPARE(Store().ReadString("frmMain\\MRU", "F2", ""), std::string("/p/F2"));
        QCOMPARE(Store().ReadString("frmMain\\MRU", "F4", ""), std::string());
    }

    void TwoHundredFiftyFiveRecentProjectsRoundTrip() {
        IsolatedSettings settings;
        ScriptedUser user;
        Kelo::Registry store = Store();
        for (int n = 1; n <= 256; ++n)
            store.WriteString("frmMain\\MRU", "F" + std::to_string(n), "/p/" + std::to_string(n));
        // Duplicates read from the store stay as they are.
        store.WriteString("frmMain\\MRU", "F2", "/p/1");
        user.CancelChooser();
        auto window = LoadMainWindow();
        QCOMPARE(int(GetMRU().Count()), 255);
        QCOMPARE(GetMRU().File(2), std::string("/p/1"));
        QVERIFY(window->close());
        QCOMPARE(Store().ReadString("frmMain\\MRU", "F255", ""), std::string("/p/255"));
        QCOMPARE(Store().ReadString("frmMain\\MRU", "F256", ""), std::string());
        QCOMPARE(Store().ReadString("frmMain\\MRU", "F2", ""), std::string("/p/1"));
    }

    void BadCommandLinesLeaveNoProject() {
        IsolatedSettings settings;
        TempDir folder;
        const std::string project = CopyTreeProject(folder);
        WriteAll(folder / "X.svk", std::string("\x00\x01\x02\xff binary", 11));
        const std::string missingMembers = folder / "missing.svk";
        WriteAll(missingMembers, "[Main]\nName=Sorvane\nVersion=1.0.0\n[Files]\nCount=1\n"
                                 "File1 Type=Code\nFile1 Name=" +
                                     (folder / "gone.bas") + "\n");
        // A command line that names no file brings up the chooser, after
        // saying what it names instead; one that names a file does not, even
        // when the file cannot be read.
        struct Row {
            std::string CommandLine;
            std::int32_t State;
            std::size_t Boxes;
            bool Chooser;
            std::string Notice = {};
        };
        const Row rows[] = {
            {"", psClosed, 0, true},
            {folder / "nothing.svk", psClosed, 1, true,
             "The project " + (folder / "nothing.svk") + " was not found."},
            {"\"" + project + "\"", psClosed, 1, true,
             "The project \"" + project + "\" was not found."},
            {folder.Path().string(), psClosed, 1, true,
             folder.Path().string() + " is a folder, not a project document."},
            {folder / "X.svk", psClosed, 1, false},
            {missingMembers, psOpened, 1, false},
        };
        for (const Row &row : rows) {
            ScriptedUser user(std::vector<int>(row.Boxes, vbOK));
            if (row.Chooser)
                user.CancelChooser();
            auto window = LoadMainWindow(row.CommandLine);
            QVERIFY2(user.Done(), row.CommandLine.c_str());
            QVERIFY2(GetProject()->State() == row.State, row.CommandLine.c_str());
            QVERIFY2(user.Boxes.size() == row.Boxes, row.CommandLine.c_str());
            if (!row.Notice.empty()) {
                QCOMPARE(user.Boxes[0].Text, row.Notice);
                QCOMPARE(user.Boxes[0].Style & vbIconMask, vbCritical);
            }
            if (row.State == psClosed) {
                QCOMPARE(window->windowTitle(), QString("Sorvane"));
                QVERIFY(window->findChild<QSplitter *>("spl")->isHidden());
                QVERIFY(EnabledTools(*window) == AlwaysOn);
            }
        }
    }

    void ADamagedStoreIsShownAndKept() {
        IsolatedSettings settings;
        const std::string file = Kelo::KeyStore::RootFile(Kelo::HKEY_CURRENT_USER);
        WriteAll(file, "not ours at all\n");
        // Told once when the chooser keeps its column widths, once when the
        // window keeps its place.
        ScriptedUser user({vbOK, vbOK});
        user.CancelChooser();
        auto window = LoadMainWindow();
        window->show();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Sorvane"));
        QVERIFY(window->close());
        QCOMPARE(user.Boxes.size(), std::size_t(2));
        for (const auto &box : user.Boxes)
            QVERIFY(box.Text.find("damaged") != std::string::npos);
        QCOMPARE(ReadAll(file), std::string("not ours at all\n"));
    }
};

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
