/*
 * Tests how the main window handles files: it drives the real widgets and menu commands and checks
 * the tree, preview, status bar, dialogs, drops, the About box and help. Most tests build a
 * FilesWindow, write files into its folder, add them through a scripted file dialog and read the
 * widgets back. Scripted answers are consumed as questions come up, so they must be queued before
 * the action that asks. The preview follows the selection through a timer, so the pane is usually
 * read once that timer has stopped. The project, help file name, environment, locale and
 * application font are shared by the process, and tests that change the last four put them back.
 */
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "CodePageModules.h"
#include "ErrorInfo.h"
#include "FileDialog.h"
#include "FileReplacement.h"
#include "KeyStore.h"
#include "Paths.h"
#include "RecordingLauncher.h"
#include "Registry.h"
#include "ScopedLocale.h"
#include "SorvaneVersion.h"
#include "cboAutoComplete.h"
#include "frmAbout.h"
#include "frmMainTest.h"
#include "mdlComCtrl.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "settings/SettingsRegistry.h"
#include "ui/forms/frmFormatting.h"
#include "ui/forms/frmPrinting.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

// The uneven spacing and missing indentation make the formatted text differ from the stored one,
// which the formatting tests rely on. The pane's plain text ends lines with LF alone, so
// comparisons first replace each CR LF.
const char *const Module = "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n"
                           "Public Sub Go()\r\nDim  x   As Long\r\nx=1\r\nEnd Sub\r\n";

// A window on a new project whose files are in a folder of their own.
struct FilesWindow {
    // Members are destroyed in reverse order: the window goes first, while the settings, the
    // folder and the scripted user it may still use exist.
    IsolatedSettings Settings;
    TempDir Folder;
    ScriptedUser User;
    std::unique_ptr<frmMain> Window;

    FilesWindow() { Reload(); }
    // A window as a new start makes it, on a new project.
    void Reload() {
        // The old window is destroyed before the next is built. Plain assignment would destroy it
        // only after LoadMainWindow had returned, with two windows alive in between.
        Window.reset();
        // Queued ahead of the load, so that the cancel is already there when a chooser comes up
        // during it.
        User.CancelChooser();
        Window = LoadMainWindow();
        GetProject()->NewFile();
        Window->RefreshCommands();
    }
    // Ends with a slash, so a file name can be appended directly. The same form is expected for
    // the folder the Add dialog remembers.
    QString Dir() const { return QString::fromStdString(Folder.Path().string()) + "/"; }
    // Only puts the file on disk and returns its full path; the project learns of it through Add.
    // Writing a name again replaces the contents, which tests use to change a file behind the
    // window's back.
    std::string Write(const std::string &name, const std::string &bytes = Module) {
        WriteAll(Folder / name, bytes);
        return Folder / name;
    }
    // Add, answered with these names of the folder, in the filter row given.
    void Add(const QStringList &names, int filterIndex = 0) {
        // The names are not checked against the disk, so a test can also choose a file that is
        // missing. The choice is queued first, because OnMnuFilesAdd opens the dialog during the
        // call.
        QStringList paths;
        for (const QString &name : names)
            paths << Dir() + name;
        User.ChooseFiles(paths, filterIndex);
        Window->OnMnuFilesAdd();
    }
    // The widgets are looked up by object name on every call and not kept, so the accessors stay
    // right after Reload has replaced the window.
    QTreeWidget &Tree() const { return *Window->findChild<QTreeWidget *>("tvw"); }
    QPlainTextEdit &Preview() const { return *Window->findChild<QPlainTextEdit *>("rtf"); }
    QTimer &Timer() const { return *Window->findChild<QTimer *>("tmrTvw"); }
    QString Panel(const char *name) const { return Window->findChild<QLabel *>(name)->text(); }
    // Gives the labels of one level only, in the order the tree shows them: the root nodes without
    // a parent, else the parent's direct children.
    QStringList Texts(QTreeWidgetItem *parent = nullptr) const {
        QStringList texts;
        const int count = parent ? parent->childCount() : Tree().topLevelItemCount();
        for (int i = 0; i < count; ++i)
            texts << (parent ? parent->child(i) : Tree().topLevelItem(i))->text(0);
        return texts;
    }
    // Searches all levels and respects letter case. With several matches the first one is
    // returned, with none a null pointer, which setCurrentItem takes as no selection.
    QTreeWidgetItem *Node(const QString &text) const {
        const auto found = Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Selects a node as a click does and lets the preview's timer run out.
    void Show(const QString &text) {
        // Choosing the node that is already current raises no change in Qt, so tests that want a
        // repeated click emit itemClicked instead.
        Tree().setCurrentItem(Node(text));
        // Runs the event loop until the timer has fired. On a timeout the macro marks the test as
        // failed but returns only from this helper, so the calling test goes on.
        QTRY_VERIFY(!Timer().isActive());
    }
    void Tool(const char *name) { Window->mnu_ToolClick(QString::fromLatin1(name)); }
};

// A module of exactly size bytes.
std::string Sized(std::size_t size) {
    std::string text = "Attribute VB_Name = \"M\"\r\n'";
    text.resize(size, 'x');
    return text;
}

// The caller owns the returned object; in these tests DragAndDrop takes it over and deletes it.
QMimeData *Urls(const QList<QUrl> &urls) {
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// Drags data over target and drops it there; returns whether the drag was
// taken.
bool DragAndDrop(QWidget &target, QMimeData *data) {
    const QPoint at(5, 5);
    // sendEvent delivers at once, so the target's verdict can be read from the event object
    // directly after the call.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // Both copy and move are offered, and only a copy counts as taken. A target that accepted the
    // drag as a move would make this false and get no drop.
    const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    if (accepted) {
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &drop);
    }
    // Drag and drop events only point at the data, so it has to outlive both events and is freed
    // here, whether or not the drop took place.
    delete data;
    return accepted;
}

} // namespace

// Qt Test calls the private slots one after another, and a slot ending in _data supplies the rows
// for the test of the same name. A failed check returns from its slot, so statements behind it,
// such as restoring a saved value, are then skipped.
class tst_frmMainFiles : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Sizes such as 1,250.00 k and the short date are written in the
    // default locale, so the expected texts hold only with this one set.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Tree

    void RootsSortWithoutRegardToCaseAndGroupsBringTheirMembers() {
        TreeWindow w;
        auto &tree = *w.Window->findChild<QTreeWidget *>("tvw");
        // value(0) gives null for an empty result, so a missing group is reported by the check
        // below instead of indexing out of range.
        QTreeWidgetItem *group = tree.findItems("G.vbg", Qt::MatchExactly).value(0);
        QVERIFY(group);
        QStringList projects;
        for (int i = 0; i < group->childCount(); ++i)
            projects << group->child(i)->text(0);
        QCOMPARE(projects, (QStringList{"P1.vbp", "P2.vbp"}));
        // NodeKeyRole holds the node's key, here one starting with F, and the role after it holds
        // the file's full path.
        QCOMPARE(group->data(0, NodeKeyRole).toString().left(1), "F");
        QCOMPARE(group->data(0, NodeKeyRole + 1).toString(),
                 QString::fromStdString(std::string(SORVANE_FIXTURES_DIR) + "/project/tree/G.vbg"));
    }

    void AFileAddedBesideItsGroupGetsASortedRootNodeAndOldNodesStay() {
        FilesWindow w;
        for (const char *name : {"c.cls", "B.frm", "a.bas"})
            w.Write(name);
        // Added out of order on purpose of the comparison: in byte order B.frm would come before
        // a.bas, so a.bas, B.frm, c.cls proves that case is ignored.
        w.Add({"c.cls", "a.bas"});
        // The pointer itself is kept. A tree that was emptied and filled again would show the same
        // texts with new items.
        QTreeWidgetItem *before = w.Node("c.cls");
        w.Add({"B.frm"});
        QCOMPARE(w.Texts(), (QStringList{"a.bas", "B.frm", "c.cls"}));
        // The sync touched only the missing node.
        QCOMPARE(w.Node("c.cls"), before);
        QCOMPARE(w.Tree().currentItem()->text(0), "B.frm");
    }

    void RemovingAProjectBelowAGroupTakesItsFilesAndKeepsTheGroup() {
        TreeWindow w;
        auto &tree = *w.Window->findChild<QTreeWidget *>("tvw");
        // P1.vbp is not a root node, so the search has to be recursive. The check on its parent
        // makes sure that the node removed is the one below the group.
        QTreeWidgetItem *project =
            tree.findItems("P1.vbp", Qt::MatchExactly | Qt::MatchRecursive)[0];
        QVERIFY(project->parent());
        tree.setCurrentItem(project);
        w.Window->OnMnuFilesRemove();
        // The project's own file A.frm must go with it, while the group one level up stays.
        QVERIFY(tree.findItems("P1.vbp", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        QVERIFY(tree.findItems("A.frm", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        QCOMPARE(tree.findItems("G.vbg", Qt::MatchExactly).size(), 1);
        // P2 stays below the group and at the root.
        QCOMPARE(tree.findItems("P2.vbp", Qt::MatchExactly | Qt::MatchRecursive).size(), 2);
    }

    void RemovingTheKeyOfANodeThatWentWithItsParentIsNoError() {
        QTreeWidget tree;
        auto *parent = new QTreeWidgetItem(&tree, {"p"});
        parent->setData(0, NodeKeyRole, "F1");
        // An item built with a parent belongs to it, so removing F1 below also deletes F2.
        auto *child = new QTreeWidgetItem(parent, {"c"});
        child->setData(0, NodeKeyRole, "F2");
        QVERIFY(TreeNodeExists(tree, "F2"));
        // Keys are told apart by letter case: F2 exists, f2 does not.
        QVERIFY(!TreeNodeExists(tree, "f2"));
        // F2 is gone with F1 when its own removal is asked for, and F9 never existed. Both calls
        // must leave the tree as it is.
        TreeRemoveNode(tree, "F1");
        TreeRemoveNode(tree, "F2");
        TreeRemoveNode(tree, "F9");
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void TreeAndStatusTextsArePlain() {
        FilesWindow w;
        w.Write("a&<b>.bas");
        w.Add({"a&<b>.bas"});
        // The name holds an ampersand and angle brackets, which labels can read as a shortcut mark
        // or as markup. A text escaped against either would no longer equal the file name.
        QCOMPARE(w.Texts(), QStringList{"a&<b>.bas"});
        QVERIFY(w.Panel("FileName").endsWith("a&<b>.bas"));
    }

    void TheNodeTheFocusMakesCurrentShowsSelected() {
        TreeWindow w;
        auto &tree = *w.Window->findChild<QTreeWidget *>("tvw");
        QVERIFY(!tree.currentItem());
        // The focus event arrives only in an active window, so the window is shown, activated and
        // waited for before the tree gets the focus.
        w.Window->show();
        w.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.Window.get()));
        tree.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tree.currentItem());
        // Qt's item views can make a node current on focus without selecting it, so the two states
        // are checked apart.
        QVERIFY(tree.currentItem()->isSelected());
    }

    // The pop-up's Remove acts on the node the user pointed at, and a whole
    // entry of the project goes only after a Yes (No is the default).
    void TheRightButtonSelectsTheNodeItPointsAtAndRemoveAsksFirst() {
        FilesWindow w;
        w.Write("a.bas");
        w.Write("b.bas");
        w.Add({"a.bas", "b.bas"});
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));
        // Another node is current first, so finding b.bas current afterwards shows that the right
        // click moved the selection.
        w.Tree().setCurrentItem(w.Node("a.bas"));
        // visualItemRect answers in the coordinates of the viewport, which is why the click is
        // sent there and not to the tree itself.
        const QPoint at = w.Tree().visualItemRect(w.Node("b.bas")).center();
        QTest::mouseClick(w.Tree().viewport(), Qt::RightButton, {}, at);
        QMenu *popup = Menu(*w.Window, "mnuTvwPopup");
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(w.Tree().currentItem(), w.Node("b.bas"));
        QAction *remove = nullptr;
        for (QAction *action : popup->actions())
            if (action->text() == "&Remove")
                remove = action;
        QVERIFY(remove && remove->isEnabled());

        // No goes to the trigger below and leaves both files; Yes goes to the later mnuFilesRemove
        // and takes b.bas out.
        w.User.Answer({vbNo, vbYes});
        remove->trigger();
        QCOMPARE(w.Texts(), (QStringList{"a.bas", "b.bas"}));
        QCOMPARE(w.User.Boxes.back().Style, vbYesNo | vbQuestion | vbDefaultButton2);
        QVERIFY(w.User.Boxes.back().Text.find("b.bas") != std::string::npos);
        popup->close();
        w.Tool("mnuFilesRemove");
        QCOMPARE(w.Texts(), QStringList{"a.bas"});
        // Fails if a queued answer was left over, which would mean that a question was not asked.
        QVERIFY(w.User.Done());
    }

    // Preview

    void ClicksWithinTheIntervalGiveOnePreviewOfTheLastNode() {
        FilesWindow w;
        for (const char *name : {"a.bas", "b.bas", "c.bas"})
            w.Write(name);
        w.Add({"a.bas", "b.bas", "c.bas"});
        // Lets whatever Add set going finish before the spy is attached, so the spy counts only
        // what the clicks cause.
        QTRY_VERIFY(!w.Timer().isActive());
        QSignalSpy loads(w.Window.get(), &frmMain::PreviewLoaded);
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));
        // Each click must start the interval afresh: more than 200 ms are left right after it, and
        // no load has happened by the end of the loop.
        for (const char *name : {"b.bas", "a.bas", "c.bas"}) {
            QTest::mouseClick(w.Tree().viewport(), Qt::LeftButton, {},
                              w.Tree().visualItemRect(w.Node(name)).center());
            QVERIFY(w.Timer().isActive());
            QCOMPARE(w.Timer().remainingTime() > 200, true);
        }
        QCOMPARE(loads.size(), 0);
        QTRY_COMPARE(loads.size(), 1);
        QCOMPARE(loads[0][0].toString(), w.Dir() + "c.bas");
        // One load has arrived; the extra wait would show a second one coming late from an earlier
        // click.
        QTest::qWait(300);
        QCOMPARE(loads.size(), 1);
    }

    void TheFileShownIsNotReloadedButTheForcedRefreshReloads() {
        FilesWindow w;
        w.Write("a.bas");
        w.Add({"a.bas"});
        QTRY_VERIFY(!w.Timer().isActive());
        QCOMPARE(w.Preview().toPlainText(), QString(Module).replace("\r\n", "\n"));
        QSignalSpy loads(w.Window.get(), &frmMain::PreviewLoaded);
        // The node is already current and its file is in the pane, so this adds no load; the count
        // of 1 below comes from the click alone.
        w.Show("a.bas");
        // Chosen again, the node shows its file as it now is on disk.
        WriteAll(w.Folder / "a.bas", "Attribute VB_Name = \"Changed\"\r\n");
        // The signal is emitted directly, because setCurrentItem on the current node would report
        // no change.
        emit w.Tree().itemClicked(w.Node("a.bas"), 0);
        QTRY_VERIFY(!w.Timer().isActive());
        QCOMPARE(loads.size(), 1);
        QCOMPARE(w.Preview().toPlainText(), QString("Attribute VB_Name = \"Changed\"\n"));
        WriteAll(w.Folder / "a.bas", Module);
        // Counting restarts here. The menu command loads without the timer, so the pane is read
        // right after each call.
        loads.clear();
        // Preview Formatting on and off again: two forced loads, the stored text last.
        w.Tool("mnuOptionsPreview");
        QVERIFY(ToolAction(*w.Window, "mnuOptionsPreview").isChecked());
        const QString stored = QString(Module).replace("\r\n", "\n");
        QVERIFY(w.Preview().toPlainText() != stored);
        w.Tool("mnuOptionsPreview");
        QCOMPARE(loads.size(), 2);
        QCOMPARE(w.Preview().toPlainText(), stored);
        QCOMPARE(w.Preview().font().family(), "Courier New");
        QCOMPARE(w.Preview().lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void PathsDifferingOnlyInCaseCountAsTheSameFile() {
        FilesWindow w;
        w.Write("a.bas");
        w.Add({"a.bas"});
        QTRY_VERIFY(!w.Timer().isActive());
        QSignalSpy loads(w.Window.get(), &frmMain::PreviewLoaded);
        // Only the path behind the node changes, not the file on disk, so a load of this path
        // would have to show up in the spy.
        w.Node("a.bas")->setData(0, NodeKeyRole + 1, w.Dir() + "A.BAS");
        // No events run between the two calls, so the timer cannot fire in between and decides
        // once, for the second selection.
        w.Tree().setCurrentItem(nullptr);
        w.Tree().setCurrentItem(w.Node("a.bas"));
        QTest::qWait(300);
        // Emptied for no selection, then the same path in other letters again.
        QCOMPARE(loads.size(), 0);
    }

    void TheBytesShowOneByOneAsWindows1252() {
        FilesWindow w;
        struct Case {
            const char *Name;
            std::string Bytes;
            QString Shown;
        };
        // A string with a zero byte needs its length given, here 6, or it would end at the zero. A
        // lone CR, a CR LF and an LF each end one line. Windows-1252 turns C3 A9 into two
        // characters and 80 into the euro sign.
        const std::vector<Case> cases = {
            {"empty.bas", "", ""},
            {"nul.bas", std::string("a\0b\r\nc", 6), QString("a") + QChar(0) + "b\nc"},
            {"cr.bas", "one\rtwo\r\nthree\n", "one\ntwo\nthree\n"},
            // A UTF-8 mark at the start is no text; CRs before a CR LF end
            // the line with it.
            {"mark.bas", "\xEF\xBB\xBFone\r\r\ntwo \xEF\xBB\xBF\r\n",
             QString::fromUtf8("one\ntwo \xC3\xAF\xC2\xBB\xC2\xBF\n")},
            // Valid UTF-8 still shows byte by byte.
            {"utf8.bas", "caf\xC3\xA9 \x80", QString::fromUtf8("caf\xC3\x83\xC2\xA9 \xE2\x82\xAC")},
        };
        for (const Case &c : cases) {
            w.Write(c.Name, c.Bytes);
            w.Add({c.Name});
            QTRY_VERIFY(!w.Timer().isActive());
            QCOMPARE(w.Preview().toPlainText(), c.Shown);
        }
        // 1,048,576 bytes, the largest size the limit allows, with a line end as every hundredth
        // byte. One byte gives one character and LF stays LF, so the text must have as many
        // characters as the file has bytes.
        std::string big(1 << 20, 'x');
        for (std::size_t i = 99; i < big.size(); i += 100)
            big[i] = '\n';
        w.Write("big.bas", big);
        w.Add({"big.bas"});
        QTRY_VERIFY(!w.Timer().isActive());
        QCOMPARE(w.Preview().toPlainText().size(), qsizetype(big.size()));
    }

    void SourcesShowInTheCodePageOfTheLocale() {
        FilesWindow w;
        struct Case {
            std::string Name;
            const char *Locale;
            std::string Bytes;
            QString Shown;
        };
        // In damaged.bas the bytes 95 and 82 each open a two-byte character, but a CR and a quote
        // cannot complete one. Only the first byte is replaced; the CR and the quote must survive.
        std::vector<Case> cases;
        for (const CodePageModule &module : CodePageModules())
            cases.push_back({module.Name, module.Locale, module.Bytes,
                             QString::fromStdString(module.Text).replace("\r\n", "\n")});
        // What the code page cannot decode shows as U+FFFD, the lines around
        // it as they are.
        cases.push_back({"damaged.bas", "ja_JP", "' \x95\r\nx = \"\x82\"\r\n",
                         QString::fromUtf8("' \uFFFD\nx = \"\uFFFD\"\n")});
        // The literal is split because a hex escape takes in all hex digits that follow, so an
        // unsplit b would become part of it. Byte AA has no character in the Greek code page.
        cases.push_back({"undefined.bas", "el_GR",
                         "a\xAA"
                         "b",
                         QString::fromUtf8("a\uFFFDb")});
        for (const Case &c : cases) {
            // The locale has to be in force before the file is added and stay so until the preview
            // has loaded, as it decides the decoding; it is put back at the end of each round.
            ScopedLocale locale(c.Locale);
            w.Write(c.Name, c.Bytes);
            w.Add({QString::fromStdString(c.Name)});
            QTRY_VERIFY(!w.Timer().isActive());
            QCOMPARE(w.Preview().toPlainText(), c.Shown);
            // Adding and previewing decode only for display: the bytes on disk must be the ones
            // written.
            QCOMPARE(ReadAll(w.Folder / c.Name), c.Bytes);
        }
    }

    void AMissingFileEmptiesThePaneAndIsShownWhenItComesBack() {
        FilesWindow w;
        const std::string a = w.Write("a.bas");
        w.Write("b.bas");
        w.Add({"a.bas", "b.bas"});
        w.Show("b.bas");
        // Gone between the click and the timer.
        w.Tree().setCurrentItem(w.Node("a.bas"));
        // The selection above has only started the timer and no events have run since, so the file
        // disappears before the load reads it.
        std::filesystem::remove(a);
        QTRY_VERIFY(!w.Timer().isActive());
        QCOMPARE(w.Preview().toPlainText(), "");
        // Brings the panels up to date with the disk: the name of the selected node stays, while
        // date and size, which need the file, become empty.
        w.Window->RefreshCommands();
        QCOMPARE(w.Panel("FileName"), w.Dir() + "a.bas");
        QCOMPARE(w.Panel("FileDate"), "");
        QCOMPARE(w.Panel("FileSize"), "");
        // The pane forgot the missing path: the file back on disk shows on the next refresh.
        w.Write("a.bas", "back");
        // The node is still current, so a click signal stands for choosing it again.
        emit w.Tree().itemClicked(w.Node("a.bas"), 0);
        QTRY_COMPARE(w.Preview().toPlainText(), "back");
    }

    void AFileAddedAgainAfterNewIsShown() {
        FilesWindow w;
        w.Write("a.bas");
        w.Add({"a.bas"});
        QTRY_VERIFY(!w.Timer().isActive());
        QVERIFY(!w.Preview().toPlainText().isEmpty());
        // Lets New go on without saving the project that has just gained a file.
        w.User.Answer({vbNo});
        w.Tool("mnuProjectNew");
        QCOMPARE(w.Preview().toPlainText(), "");
        w.Add({"a.bas"});
        // The same path was in the pane before New emptied it. If the window still took it for the
        // file shown, the pane would stay empty here.
        QCOMPARE(w.Preview().toPlainText(), QString(Module).replace("\r\n", "\n"));
    }

    void AFailedOrCancelledFormattedPreviewShowsTheErrorInThePane() {
        FilesWindow w;
        w.Write("a.bas");
        std::string big = "Attribute VB_Name = \"Big\"\r\n";
        // 3000 unindented lines keep the formatter busy long enough for the cancel below to reach
        // it.
        for (int i = 0; i < 3000; ++i)
            big += "x = 1\r\n";
        w.Write("big.bas", big);
        w.Add({"a.bas", "big.bas"});
        w.Show("a.bas");
        {
            // No room for the formatted copy.
            ScopedEnv temp("TEMP", w.Folder / "no-such-folder");
            // TEMP names a folder that does not exist just for this call, so the formatted copy
            // cannot be written.
            w.Tool("mnuOptionsPreview");
        }
        // The pane holds some text, but not the module, whose first word is Attribute: the error
        // took its place.
        QVERIFY(!w.Preview().toPlainText().isEmpty());
        QVERIFY(!w.Preview().toPlainText().contains("Attribute"));
        // The busy pointer must be given back on failure too, and the error must not appear in a
        // box as well.
        QCOMPARE(BusyCount(), 0);
        QVERIFY(w.User.Boxes.empty());

        // Cancel pressed while a long file is formatted.
        Progress &progress = w.Window->Progress();
        // An interval of 0 fires whenever events are processed, including those the formatting run
        // lets through. Running() keeps it from cancelling outside a run.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (progress.Running())
                progress.Cancel();
        });
        cancel.start(0);
        // Preview Formatting is still on from the failed attempt, so this selection starts a
        // formatting run.
        w.Show("big.bas");
        QCOMPARE(w.Preview().toPlainText(), "Operation Aborted");
        // Only a copy is formatted, so the cancelled run must have left the source as it was.
        QCOMPARE(ReadAll(w.Folder / "big.bas"), big);
        QCOMPARE(BusyCount(), 0);
    }

    // The formatted copy lives in a folder of the preview's own inside TEMP
    // and goes with it, whether the preview shows the text, fails or is
    // cancelled.
    void AFormattedPreviewLeavesNothingInTemp() {
        FilesWindow w;
        // TEMP points at a folder that is empty at the start, so whatever Listing finds later was
        // left by a preview.
        const std::string temp = w.Folder / "temp";
        std::filesystem::create_directory(temp);
        const ScopedEnv env("TEMP", temp);
        std::string big = "Attribute VB_Name = \"Big\"\r\n";
        for (int i = 0; i < 3000; ++i)
            big += "x = 1\r\n";
        w.Write("a.bas");
        w.Write("big.bas", big);
        // Rejected by the reformatter: UTF-16 text.
        w.Write("bad.bas", std::string("\xFF\xFEx\0 \0=\0 \0"
                                       "1\0\r\0\n\0",
                                       16));
        // bad.bas is 16 bytes: a two-byte mark and seven two-byte characters. Its literal is split
        // before the 1, because a zero escape followed directly by that digit would be read as one
        // octal escape.
        w.Add({"a.bas", "bad.bas", "big.bas"});
        w.Tool("mnuOptionsPreview");
        Progress &progress = w.Window->Progress();
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (progress.Running())
                progress.Cancel();
        });
        // One case for each way a preview can end: text shown, source rejected, run cancelled.
        const struct {
            const char *Name;
            bool Cancel;
            const char *Shown;
        } cases[] = {{"a.bas", false, "Public Sub Go()\n    Dim"},
                     {"bad.bas", false, "is UTF-16 text"},
                     {"big.bas", true, "Operation Aborted"}};
        // The cancelling timer runs for its own case only and is stopped right after, or it would
        // cancel other previews as well.
        for (const auto &c : cases) {
            if (c.Cancel)
                cancel.start(0);
            w.Show(c.Name);
            cancel.stop();
            QVERIFY2(w.Preview().toPlainText().contains(c.Shown), c.Name);
            // Checked after every case and not once at the end, so the failure names the file
            // whose preview left something behind.
            QVERIFY2(Listing(temp).empty(), c.Name);
            QCOMPARE(BusyCount(), 0);
        }
    }

    // A format run over files in TEMP that starts while a preview writes its
    // copy takes none of the preview's files for its own: the run's source
    // gets the run's text.
    void APreviewBesideAFormatRunInTempLeavesTheRunsFilesAlone() {
        FilesWindow w;
        const std::string temp = w.Folder / "temp";
        std::filesystem::create_directory(temp);
        const ScopedEnv env("TEMP", temp);
        const std::string source = temp + "/a.bas";
        WriteAll(source, "the run's source\r\n");
        w.Write("p.bas");
        w.Add({"p.bas"});
        w.Tool("mnuOptionsPreview");
        // The undisturbed result is kept as the yardstick. Formatting is then switched off again,
        // so that switching it on later writes a new copy with the hook in place.
        const QString formatted = w.Preview().toPlainText();
        w.Tool("mnuOptionsPreview");

        // The other run starts once the preview has begun to write: it clears
        // what it takes for files stopped runs left in TEMP, and begins to
        // replace its source there.
        std::optional<Kelo::FileReplacement> run;
        // The run begun inside the hook does file operations of its own and so calls the hook
        // again. The flag is set before any of them, so nested and later calls return at once.
        bool started = false;
        Kelo::SetFileOperationHook([&] {
            if (std::exchange(started, true))
                return;
            struct timespec now {};
            ::clock_gettime(CLOCK_REALTIME, &now);
            Kelo::RemoveStaleTempFiles(temp, now);
            run.emplace(source);
            run->Write("the run's text\r\n");
        });
        w.Tool("mnuOptionsPreview");
        // The hook refers to locals of this test and must not outlive them; removing it here also
        // keeps it out of the Commit below.
        Kelo::SetFileOperationHook({});
        // Shows that the hook was really called; otherwise the rest would prove nothing about two
        // runs side by side.
        QVERIFY(run.has_value());
        QCOMPARE(w.Preview().toPlainText(), formatted);
        // The run still has its own file to put in place.
        std::string failure;
        // The exception is turned into a text, so a failing Commit shows its description in the
        // comparison.
        try {
            run->Commit();
        } catch (const Kelo::ErrorInfo &error) {
            failure = error.Description;
        }
        // Ends the run before the folder is listed, so that no file it still holds counts as a
        // leftover.
        run.reset();
        QCOMPARE(failure, "");
        QCOMPARE(ReadAll(source), "the run's text\r\n");
        QCOMPARE(Listing(temp), std::set<std::string>{"a.bas"});
    }

    // Status bar

    void StatusBarShowsNameDateAndSize() {
        FilesWindow w;
        w.Write("a.bas", Sized(2560));
        w.Write("b.bas");
        w.Add({"a.bas", "b.bas"});
        // Larger than a project takes, grown after it was added.
        w.Write("b.bas", Sized(1280000));
        // The panels are read without a wait: they follow the selection at once, and only the pane
        // waits for the timer.
        w.Tree().setCurrentItem(w.Node("a.bas"));
        QCOMPARE(w.Panel("FileName"), w.Dir() + "a.bas");
        // Sizes are in units of 1024 bytes with two decimals: 2560 / 1024 = 2.50.
        QCOMPARE(w.Panel("FileSize"), "2.50 k");
        const QDateTime modified = QFileInfo(w.Dir() + "a.bas").lastModified();
        QCOMPARE(w.Panel("FileDate"), QLocale().toString(modified, QLocale::ShortFormat));
        w.Tree().setCurrentItem(w.Node("b.bas"));
        // 1,280,000 / 1024 = 1250, written with the locale's thousands separator. The file is
        // above the 1,048,576-byte limit by now, yet its size is still shown.
        QCOMPARE(w.Panel("FileSize"), "1,250.00 k");
        // Without a selection the name panel shows a fixed text and the others are empty; the pane
        // is checked only after the timer has stopped.
        w.Tree().setCurrentItem(nullptr);
        QTRY_VERIFY(!w.Timer().isActive());
        QCOMPARE(w.Panel("FileName"), "No files selected");
        QCOMPARE(w.Panel("FileDate"), "");
        QCOMPARE(w.Preview().toPlainText(), "");
    }

    // A path longer than the panel leaves out its middle, never the date
    // beside it, and shows whole as the panel's tooltip.
    void ALongPathIsShortenedInTheMiddle() {
        FilesWindow w;
        // One folder name of 137 characters: too wide for the panel, yet within the 255 bytes
        // common file systems allow for a name.
        const std::string folder = w.Folder / (std::string(120, 'f') + " long folder name");
        std::filesystem::create_directories(folder);
        WriteAll(folder + "/a.bas", Module);
        w.User.ChooseFiles({QString::fromStdString(folder + "/a.bas")});
        w.Window->OnMnuFilesAdd();
        // The text is fitted to the label's width, which is settled only once the window is laid
        // out and shown.
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));
        w.Tree().setCurrentItem(w.Node("a.bas"));
        const auto *name = w.Window->findChild<QLabel *>("FileName");
        const auto *date = w.Window->findChild<QLabel *>("FileDate");
        const QString path = QString::fromStdString(folder + "/a.bas");
        QVERIFY(name->text() != path);
        // What remains is the start of the path, an ellipsis and the file name, so the user can
        // still tell which file it is.
        QVERIFY2(name->text().startsWith(path.left(4)) && name->text().endsWith("a.bas") &&
                     name->text().contains(QChar(0x2026)),
                 qPrintable(name->text()));
        QCOMPARE(name->toolTip(), path);
        // Measured in the label's own font: the shortened text must fit inside the label, and the
        // date must neither be covered nor cut.
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <=
                name->contentsRect().width());
        QVERIFY(!name->geometry().intersects(date->geometry()));
        QVERIFY(date->width() >= date->fontMetrics().horizontalAdvance(date->text()));
        // A path that fits shows whole, without a tooltip.
        w.Write("b.bas");
        w.Add({"b.bas"});
        w.Tree().setCurrentItem(w.Node("b.bas"));
        QCOMPARE(name->text(), w.Dir() + "b.bas");
        // The tooltip set for the long path has to be cleared, or it would name the wrong file.
        QCOMPARE(name->toolTip(), QString());
    }

    // Commands

    void TheAddDialogOpensOnTheStoredFilterAndFolder() {
        FilesWindow w;
        w.Write("a.bas");
        // Cancelled on purpose of the check further down: a cancelled dialog must store no folder,
        // so the registry answers with the default "-".
        w.User.CancelFileDialog();
        w.Tool("mnuFilesAdd");
        // Copied, because later dialogs add to Requests and could move its elements.
        const FileDialogRequest first = w.User.Requests.back();
        // Titled for what it does, on every kind of Visual Basic file.
        QCOMPARE(first.FilterIndex, 1);
        QCOMPARE(first.Directory, "");
        QCOMPARE(first.Title, "Add Files to Project");
        QVERIFY(first.MultiSelect);
        // The list counts from 0 but FilterIndex from 1, so index 1 above means Filters[0] and
        // Filters[1] is the second row.
        QCOMPARE(first.Filters.size(), 13);
        QCOMPARE(first.Filters[1], "Project Files (*.vbg *.vbp)");
        QCOMPARE(first.Filters[9], "User Documents (*.dob)");
        QCOMPARE(GetSettingsRegistry().ReadString("frmMain", "AddDialog", "-"), "-");
        w.Add({"a.bas"}, 7);
        // A new window has to take the filter and folder from the settings, not from what the old
        // one held in memory.
        w.Reload();
        w.User.CancelFileDialog();
        w.Tool("mnuFilesAdd");
        QCOMPARE(w.User.Requests.back().FilterIndex, 7);
        QCOMPARE(w.User.Requests.back().Directory, w.Dir());

        // 0 and 99 lie outside the rows 1 to 13 and "text" is no number; each falls back to the
        // first row.
        for (const char *stored : {"0", "99", "text"}) {
            GetSettingsRegistry().WriteString("frmMain", "AddDialogIndex", stored);
            w.User.CancelFileDialog();
            w.Tool("mnuFilesAdd");
            QCOMPARE(w.User.Requests.back().FilterIndex, 1);
        }
        QVERIFY(w.User.Done());
    }

    void FilterRowsBecomeQtNameFilters() {
        QCOMPARE(
            ToQtFilter("Visual Basic Files|*.vbg;*.vbp;*.frm;*.bas;*.cls;*.ctl;*.dob;*.pag;*.dsr"),
            "Visual Basic Files (*.vbg *.vbp *.frm *.bas *.cls *.ctl *.dob *.pag *.dsr)");
        // A label that already names its pattern keeps it once. The pattern for all files becomes
        // a lone star, since with a dot in it names without a dot would not match.
        QCOMPARE(ToQtFilter("Project Groups (*.vbg)|*.vbg"), "Project Groups (*.vbg)");
        QCOMPARE(ToQtFilter("All Files (*.*)|*.*"), "All Files (*)");
    }

    void AddingAFileAlreadyThereSelectsItsNodeAndChangesNothing() {
        FilesWindow w;
        w.Write("a.bas");
        w.Write("b.bas");
        w.Add({"a.bas", "b.bas"});
        // Saving clears the mark for unsaved changes, so the check at the end sees only what the
        // second Add does.
        GetProject()->Name(w.Folder / "p.svk");
        GetProject()->Save();
        QVERIFY(!GetProject()->Dirty());
        w.Add({"b.bas"});
        QCOMPARE(w.Texts(), (QStringList{"a.bas", "b.bas"}));
        QCOMPARE(w.Tree().currentItem()->text(0), "b.bas");
        QVERIFY(!GetProject()->Dirty());
    }

    void EveryChosenNameIsAddedEvenAfterAMissingOne() {
        FilesWindow w;
        w.Write("b.bas");
        w.Write("c.bas");
        // One OK for each time the missing file was chosen. The second c.bas needs none: a file
        // already there is no error.
        w.User.Answer({vbOK, vbOK});
        w.Add({"missing.bas", "c.bas", "missing.bas", "b.bas", "c.bas"});
        QCOMPARE(w.Texts(), (QStringList{"b.bas", "c.bas"}));
        // The last name chosen was c.bas; its node is selected although the file had been added
        // earlier in the same batch.
        QCOMPARE(w.Tree().currentItem()->text(0), "c.bas");
        QCOMPARE(w.User.Boxes.size(), std::size_t(2));
        QCOMPARE(GetSettingsRegistry().ReadString("frmMain", "AddDialog", ""),
                 w.Dir().toStdString());
    }

    // The group opens without its oversized project, which one notice names.
    void AGroupWithAnOversizedProjectOpensWithoutIt() {
        FilesWindow w;
        w.Write("a.bas");
        w.Write("big.vbp");
        // One byte over the limit, the smallest size that is refused.
        std::filesystem::resize_file(w.Folder / "big.vbp", MaxFileSize + 1);
        w.Write("bad.vbg", "VBGROUP 5.0\r\nProject=big.vbp\r\n");
        w.User.Answer({vbOK});
        w.User.ChooseFiles({w.Dir() + "a.bas", w.Dir() + "bad.vbg"});
        w.Tool("mnuFilesAdd");
        QCOMPARE(GetProject()->Files().Count(), 2);
        // Items counts from 1, so this is the group, the second file chosen. It was opened, but
        // its only project was left out.
        QCOMPARE(GetProject()->Files().Items(2)->Files().Count(), 0);
        QCOMPARE(w.User.Boxes.size(), std::size_t(1));
        QVERIFY(w.User.Boxes[0].Text.find("big.vbp is larger than the 1,048,576-byte limit") !=
                std::string::npos);
        QCOMPARE(BusyCount(), 0);
    }

    void RemoveAndClear() {
        FilesWindow w;
        w.Write("a.bas");
        w.Write("b.bas");
        w.Add({"a.bas", "b.bas"});
        // With nothing selected Remove neither changes the list nor asks: no answer is queued for
        // it.
        w.Tree().setCurrentItem(nullptr);
        w.Tool("mnuFilesRemove");
        QCOMPARE(w.Texts().size(), 2);
        w.Tree().setCurrentItem(w.Node("a.bas"));
        w.User.Answer({vbYes});
        w.Tool("mnuFilesRemove");
        QCOMPARE(w.Texts(), QStringList{"b.bas"});

        w.User.Answer({vbNo, vbYes});
        w.Tool("mnuFilesClear");
        QCOMPARE(w.Texts(), QStringList{"b.bas"});
        w.Tool("mnuFilesClear");
        QCOMPARE(w.Texts(), QStringList{});
        // Clearing leaves the project open as a new one; it does not close it.
        QCOMPARE(GetProject()->State(), psNew);
        // Boxes[0] is Remove's question, so index 1 is the first one Clear asked.
        QCOMPARE(w.User.Boxes[1].Text, "Do you wish to remove all files?");
        // 292 is 4 + 32 + 256: Yes and No, the question icon and the second button, No, as the
        // default.
        QCOMPARE(w.User.Boxes[1].Style, 292);
        QCOMPARE(w.User.Boxes[1].Title, "Sorvane");
    }

    void RemoveIsOffWhileNoProjectIsOpen() {
        FilesWindow w;
        w.Write("a.bas");
        w.Add({"a.bas"});
        QVERIFY(ToolAction(*w.Window, "mnuFilesRemove").isEnabled());
        // The command has to follow the project's state by itself; the test does not call
        // RefreshCommands in between.
        GetProject()->CloseFile();
        QVERIFY(!ToolAction(*w.Window, "mnuFilesRemove").isEnabled());
    }

    void PreviewFormattingStartsUncheckedAndTheDialogsRefreshOnlyOnOK() {
        FilesWindow w;
        QVERIFY(!ToolAction(*w.Window, "mnuOptionsPreview").isChecked());
        w.Write("a.bas");
        w.Add({"a.bas"});
        QTRY_VERIFY(!w.Timer().isActive());
        QSignalSpy loads(w.Window.get(), &frmMain::PreviewLoaded);
        // Queues a click on the named button for the next dialog of that name. It must be called
        // before the command, which returns only once the dialog is closed.
        const auto answer = [&w](const char *dialog, const char *button) {
            w.User.OnDialog(QString::fromLatin1(dialog),
                            [button](QDialog &shown) { ScriptedUser::Click(shown, button); });
        };
        // With Preview Formatting off the options do not affect the pane, so OK loads nothing
        // here; with it on, the same OK further down takes the count from 1 to 2.
        answer("frmFormatting", "cmdOK");
        w.Tool("mnuOptionsFormatting");
        QCOMPARE(loads.size(), 0);
        w.Tool("mnuOptionsPreview");
        QCOMPARE(loads.size(), 1);
        answer("frmFormatting", "cmdCancel");
        w.Tool("mnuOptionsFormatting");
        QCOMPARE(loads.size(), 1);
        answer("frmFormatting", "cmdOK");
        w.Tool("mnuOptionsFormatting");
        QCOMPARE(loads.size(), 2);
        answer("frmPrinting", "cmdCancel");
        w.Tool("mnuOptionsPrinting");
        QCOMPARE(loads.size(), 2);

        // The check mark belongs to the window and is not stored: it was on in the old one and is
        // off in the new one.
        w.Reload();
        QVERIFY(!ToolAction(*w.Window, "mnuOptionsPreview").isChecked());
        QVERIFY(w.User.Done());
    }

    // Drops

    void DroppedFilesAreAddedOrOpened() {
        FilesWindow w;
        TempDir other;
        w.Write("a.bas");
        w.Write("b.bas");
        // The ending is in capitals, to show that a project document is recognized in any letter
        // case.
        const std::string svk = w.Folder / "X.SVK";
        WriteAll(svk, ReadAll(CopyTreeProject(other)));
        const QUrl a = QUrl::fromLocalFile(w.Dir() + "a.bas");
        const QUrl b = QUrl::fromLocalFile(w.Dir() + "b.bas");
        const QUrl project = QUrl::fromLocalFile(QString::fromStdString(svk));
        QWidget &viewport = *w.Tree().viewport();

        // Text only, web addresses only: no drop.
        auto *text = new QMimeData;
        text->setText("a.bas");
        QVERIFY(!DragAndDrop(*w.Window, text));
        QVERIFY(!DragAndDrop(viewport, Urls({QUrl("https://example.com/a.bas")})));
        // A project document with a source file: both added as files.
        QVERIFY(DragAndDrop(viewport, Urls({project, a, QUrl("https://example.com/c.bas")})));
        QCOMPARE(w.Texts(), (QStringList{"a.bas", "X.SVK"}));
        QCOMPARE(GetProject()->State(), psNew);
        // A folder counts as a missing file.
        w.User.Answer({vbOK});
        // Dropped on the window itself this time, not the tree. The OK answers the notice about
        // the folder, and b.bas behind it is still added.
        QVERIFY(DragAndDrop(*w.Window, Urls({QUrl::fromLocalFile(w.Dir()), b})));
        QCOMPARE(w.Texts(), (QStringList{"a.bas", "b.bas", "X.SVK"}));
        // ... and is told as what it is.
        const std::string folderNotice = w.User.Boxes.back().Text;
        QVERIFY2(folderNotice.ends_with(" is a folder, not a file.\n\nThe folder was left out of "
                                        "this project; the folder itself is unchanged."),
                 folderNotice.c_str());

        // During a run nothing is taken.
        w.Window->Progress().Start();
        QVERIFY(!DragAndDrop(*w.Window, Urls({a})));
        w.Window->Progress().DoStop();

        // One project document, in any letter case: opened.
        GetProject()->Name(w.Folder / "p.svk");
        // Saved first, so that opening the other project finds no unsaved changes to ask about.
        GetProject()->Save();
        QVERIFY(DragAndDrop(*w.Window, Urls({project})));
        // The name is kept as it was dropped, capitals included; the old project's a.bas is gone
        // from the tree.
        QCOMPARE(GetProject()->Name(), svk);
        QVERIFY(w.Node("G.vbg"));
        QVERIFY(!w.Node("a.bas"));
        // One that is missing: named in the error, and the project stays.
        const std::string gone = w.Folder / "gone.svk";
        w.User.Answer({vbOK});
        QVERIFY(DragAndDrop(*w.Window, Urls({QUrl::fromLocalFile(QString::fromStdString(gone))})));
        QVERIFY2(
            w.User.Boxes.back().Text.starts_with("File not found: " + gone + "\r\n\r\nCode: 53"),
            w.User.Boxes.back().Text.c_str());
        // Style also carries the buttons, so the mask leaves just the icon for the comparison.
        QCOMPARE(w.User.Boxes.back().Style & vbIconMask, vbCritical);
        QCOMPARE(GetProject()->Name(), svk);

        // Files with no project open: nothing added, no error.
        GetProject()->CloseFile();
        // The drag is still accepted with no project open; it is the adding that does nothing.
        QVERIFY(DragAndDrop(viewport, Urls({a, b})));
        QCOMPARE(GetProject()->Files().Count(), 0);
    }

    void ADroppedGroupBringsItsMembersAndAFileThereAddsNothing() {
        FilesWindow w;
        const QString base = QString(SORVANE_FIXTURES_DIR) + "/project/tree/";
        w.User.Answer({vbOK, vbOK});
        QVERIFY(DragAndDrop(*w.Window, Urls({QUrl::fromLocalFile(base + "G.vbg")})));
        QVERIFY(w.Node("P1.vbp"));
        QVERIFY(w.Node("A.frm"));
        // Taken after the first drop, so the second drop of the same group must add no root node.
        const int count = w.Tree().topLevelItemCount();
        QVERIFY(DragAndDrop(*w.Window, Urls({QUrl::fromLocalFile(base + "G.vbg")})));
        QCOMPARE(w.Tree().topLevelItemCount(), count);
    }

    // About and help

    void AboutShowsTitleAndVersion() {
        ScriptedUser user;
        frmAbout about;
        QCOMPARE(about.windowTitle(), "About Sorvane");
        QCOMPARE(about.findChild<QLabel *>("lblTitle")->text(), "Sorvane");
        // Built from the version constants, so a new version number needs no change here.
        QCOMPARE(about.findChild<QLabel *>("lblVersion")->text(), QString("Version %1.%2.%3")
                                                                      .arg(Version::Major)
                                                                      .arg(Version::Minor)
                                                                      .arg(Version::Revision));
        QVERIFY(about.findChild<QLabel *>("lblCompany")->text().startsWith("Quorvant\n"));
        QVERIFY(about.findChild<QLabel *>("lblCompany")->text().contains(".example"));
        QCOMPARE(about.findChild<QPushButton *>("cmdOK")->text(), "&Close");
        QCOMPARE(about.findChild<QPushButton *>("cmdSysInfo")->text(), "&System Info...");
        QCOMPARE(about.findChild<QLabel *>("picIcon")->pixmap().size(), QSize(196, 18));
    }

    // Every line of the box shows whole, whatever the desktop's font.
    void AboutShowsItsTextsWhole() {
        const QFont saved = QApplication::font();
        for (const int pixels : {12, 16, 20}) {
            QFont font = saved;
            font.setPixelSize(pixels);
            // Set before the box is made, so its layout is worked out with this font.
            QApplication::setFont(font);
            frmAbout about;
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            // A label is as wide as its longest line needs, so each line is measured by itself,
            // and the label must also end inside the box.
            for (const QLabel *label : about.findChildren<QLabel *>()) {
                const QRect room = label->contentsRect();
                for (const QString &line : label->text().split(u'\n'))
                    QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= room.width(),
                             qPrintable(QString("%1px: %2 (%3 in %4 of %5)")
                                            .arg(pixels)
                                            .arg(line)
                                            .arg(label->fontMetrics().horizontalAdvance(line))
                                            .arg(room.width())
                                            .arg(about.width())));
                QVERIFY(room.right() + label->x() <= about.width());
            }
        }
        // The font applies to the whole application and would otherwise carry over into the tests
        // that follow.
        QApplication::setFont(saved);
    }

    void SystemInfoIsStartedFromTheMachineStoreOrSaidToBeUnavailable() {
        IsolatedSettings settings;
        TempDir machine;
        // No desktop program to fall back on.
        TempDir emptyPath;
        ScopedEnv path("PATH", emptyPath.Path().string());
        ScopedEnv machineDir("SORVANE_KEYSTORE_MACHINE_DIR", machine.Path().string());
        const std::string first = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
        const std::string second = "SOFTWARE\\Microsoft\\Shared Tools Location";
        const std::string program = machine / "MSINFO32.EXE";
        WriteAll(program, "");
        // The machine's store is read only: it is written as a user's and copied.
        const auto seed =
            [&](const std::vector<std::tuple<std::string, std::string, std::string>> &values) {
                // The values go into a throwaway user store. The folder and the variable last only
                // for this call, so the code under test sees just the machine store.
                TempDir user;
                ScopedEnv userDir("SORVANE_KEYSTORE_DIR", user.Path().string());
                for (const auto &[key, name, text] : values)
                    Kelo::KeyStore::SetValue(Kelo::HKEY_CURRENT_USER, key,
                                             {name, Kelo::REG_SZ, text, 0});
                // Removes the previous case's store; copy_file would fail on a file that is
                // already there. Without values no store is copied and the machine has none.
                std::filesystem::remove(machine / "HKEY_LOCAL_MACHINE.keys");
                if (!values.empty())
                    std::filesystem::copy_file(user / "HKEY_CURRENT_USER.keys",
                                               machine / "HKEY_LOCAL_MACHINE.keys");
            };
        // An empty Started means that no program starts and the box is expected; Starts is what
        // the launcher reports when it is asked.
        struct Case {
            const char *What;
            std::vector<std::tuple<std::string, std::string, std::string>> Values;
            bool Starts;
            QString Started;
        };
        // The first place names the program itself, the second only a folder in which MSINFO32.EXE
        // must exist. A path that fails to start and a value of 1024 characters both end in the
        // box.
        const std::vector<Case> cases = {
            {"no place", {}, true, ""},
            {"a folder without the program", {{second, "MSINFO", machine / "none"}}, true, ""},
            {"the folder with the program",
             {{second, "MSINFO", machine.Path().string()}},
             true,
             QString::fromStdString(program)},
            {"the first place", {{first, "PATH", "/bin/sysinfo"}}, true, "/bin/sysinfo"},
            {"an unstartable path", {{first, "PATH", "/no/such"}}, false, ""},
            {"a value too long to read", {{first, "PATH", std::string(1024, 'x')}}, true, ""},
        };
        for (const Case &c : cases) {
            seed(c.Values);
            ScriptedUser user;
            RecordingLauncher launcher;
            launcher.Succeeds = c.Starts;
            if (c.Started.isEmpty())
                user.Answer({vbOK});
            frmAbout about;
            about.findChild<QPushButton *>("cmdSysInfo")->click();
            if (c.Started.isEmpty()) {
                QCOMPARE(user.Texts(), std::vector<std::string>{
                                           "System Information Is Unavailable At This Time"});
                QCOMPARE(user.Boxes[0].Style, vbOKOnly);
            } else {
                QCOMPARE(launcher.Programs, QStringList{c.Started});
                QVERIFY(user.Boxes.empty());
            }
            QVERIFY2(user.Done(), c.What);
        }
        // The longest value that still reads: 1023 characters and the closing zero make 1024
        // bytes, and the zero is not part of the result.
        seed({{first, "PATH", std::string(1023, 'x') + '\0'}});
        std::string value;
        QVERIFY(frmAbout::GetKeyValue(Kelo::HKEY_LOCAL_MACHINE, first, "PATH", value));
        QCOMPARE(value, std::string(1023, 'x'));
    }

    // Without the machine store's places the desktop's own program is
    // started: the first of hardinfo, kinfocenter, gnome-system-monitor on
    // the PATH that can run.
    void SystemInfoStartsTheDesktopProgram_data() {
        QTest::addColumn<QStringList>("onPath"); // "-name": there but not executable
        QTest::addColumn<QString>("started");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("only the last")
            << QStringList{"gnome-system-monitor"} << "gnome-system-monitor";
        // Listed in reverse, so the result shows that the fixed order of preference decides and
        // not the order in which the programs were put there.
        QTest::newRow("the first in order")
            << QStringList{"gnome-system-monitor", "kinfocenter", "hardinfo"} << "hardinfo";
        QTest::newRow("one that cannot run is passed over")
            << QStringList{"-hardinfo", "kinfocenter"} << "kinfocenter";
    }
    void SystemInfoStartsTheDesktopProgram() {
        QFETCH(QStringList, onPath);
        QFETCH(QString, started);
        IsolatedSettings settings;
        TempDir machine;
        ScopedEnv machineDir("SORVANE_KEYSTORE_MACHINE_DIR", machine.Path().string());
        TempDir bin;
        // The stubs' folder is the whole PATH, so programs installed on the machine running the
        // test cannot be picked. The stub needs nothing from it: /bin/sh is given in full and echo
        // is built into the shell.
        ScopedEnv path("PATH", bin.Path().string());
        const std::filesystem::path marker = bin / "started.txt";
        for (QString name : onPath) {
            // A leading minus marks a stub that must not be executable and is cut off before the
            // file is named.
            const bool runs = !name.startsWith('-');
            name.remove(0, runs ? 0 : 1);
            const std::filesystem::path stub = bin / name.toStdString();
            WriteAll(stub,
                     "#!/bin/sh\necho " + name.toStdString() + " > '" + marker.string() + "'\n");
            // Sets the permissions outright: the stub that cannot run is readable only, so it
            // exists under the right name but has to be skipped.
            std::filesystem::permissions(stub, runs ? std::filesystem::perms::owner_all
                                                    : std::filesystem::perms::owner_read);
        }
        ScriptedUser user;
        if (started.isEmpty())
            user.Answer({vbOK});
        frmAbout about;
        about.findChild<QPushButton *>("cmdSysInfo")->click();
        if (started.isEmpty()) {
            QCOMPARE(user.Texts(),
                     std::vector<std::string>{"System Information Is Unavailable At This Time"});
        } else {
            // The real desktop launcher starts the stub and does not wait.
            QTRY_VERIFY(std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0);
            // The wait above also asks for a size above 0, because the shell creates the marker
            // empty before echo fills it. Trimming drops the line end echo adds.
            QCOMPARE(QString::fromStdString(ReadAll(marker)).trimmed(), started);
            QVERIFY(user.Boxes.empty());
        }
        QVERIFY(user.Done());
    }

    void HelpContentsAndF1OpenTheHelpPage() {
        FilesWindow w;
        RecordingLauncher launcher;
        // The help file name is shared by the whole process, so it is saved here and put back at
        // the end.
        const std::string saved = ProgramErrors().HelpFile;
        const std::string helpFile = w.Folder / "SorvaneKelo.chm";
        ProgramErrors().HelpFile = helpFile;
        WriteAll(Kelo::HtmlHelpPage(helpFile), "<html></html>");
        w.Tool("mnuHelpContents");
        w.Window->show();
        // The window has to be active for F1 to reach its shortcut; the menu command before needed
        // no window on screen.
        w.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.Window.get()));
        QTest::keyClick(w.Window.get(), Qt::Key_F1);
        QCOMPARE(launcher.Urls.size(), 2);
        QCOMPARE(launcher.Urls[0], HelpPageUrl(helpFile, 0));
        QCOMPARE(launcher.Urls[1], HelpPageUrl(helpFile, 0));

        // Without a program for web pages the user is told so, with the
        // page's path to open by hand.
        launcher.Succeeds = false;
        w.User.Answer({vbOK});
        QTest::keyClick(w.Window.get(), Qt::Key_F1);
        // The launch is still tried, hence a third address, and the message follows from its
        // failure.
        QCOMPARE(launcher.Urls.size(), 3);
        QCOMPARE(w.User.Texts(), std::vector<std::string>{
                                     "No program to show web pages was found. To read the help, "
                                     "open this page by hand:\n\n" +
                                     Kelo::HtmlHelpPage(helpFile)});
        QCOMPARE(w.User.Boxes.back().Style & vbIconMask, vbCritical);

        std::filesystem::remove(Kelo::HtmlHelpPage(helpFile));
        w.User.Answer({vbOK});
        w.Tool("mnuHelpContents");
        // With the page gone no launch is tried, so the count stays at 3, and the error names the
        // missing page.
        QCOMPARE(launcher.Urls.size(), 3);
        QVERIFY(QString::fromStdString(w.User.Boxes.back().Text)
                    .contains(QString::fromStdString(Kelo::HtmlHelpPage(helpFile))));
        QCOMPARE(w.User.Boxes.back().Style & vbIconMask, vbCritical);
        ProgramErrors().HelpFile = saved;
    }

    // The Help buttons of error boxes and of both options dialogs say what
    // F1 says when nothing can show the page.
    void EveryWayToHelpSaysWhyWhenNothingShowsThePage() {
        FilesWindow w;
        RecordingLauncher launcher;
        launcher.Succeeds = false;
        const std::string saved = ProgramErrors().HelpFile;
        const std::string helpFile = w.Folder / "SorvaneKelo.chm";
        ProgramErrors().HelpFile = helpFile;
        WriteAll(Kelo::HtmlHelpPage(helpFile), "<html></html>");
        const std::string told = "No program to show web pages was found. To read the help, "
                                 "open this page by hand:\n\n" +
                                 Kelo::HtmlHelpPage(helpFile);
        const auto clickHelp = [](QWidget &dialog) {
            dialog.findChild<QPushButton *>("cmdHelp")->click();
        };
        // Each way ends in the same failed launch, so one loop can compare the same message for
        // all three.
        const std::vector<std::pair<const char *, std::function<void()>>> ways = {
            {"an error box's Help",
             [&] {
                 // The box itself is the real one: Help, then OK.
                 QtUiHooks real;
                 const auto press = [](QMessageBox::StandardButton which) {
                     return [which](QDialog &box) {
                         static_cast<QMessageBox &>(box).button(which)->click();
                     };
                 };
                 // Two handlers for the same box: Help shows the message and leaves the box open,
                 // then OK closes it and becomes the return value.
                 w.User.OnDialog(QString(), press(QMessageBox::Help));
                 w.User.OnDialog(QString(), press(QMessageBox::Ok));
                 QCOMPARE(real.MessageBox("Failed", vbInformation | vbMsgBoxHelpButton, "Sorvane",
                                          helpFile, 102),
                          vbOK);
             }},
            {"the formatting options' Help", [&] { clickHelp(GetFormattingDialog()); }},
            {"the printing options' Help", [&] { clickHelp(GetPrintingDialog()); }},
        };
        for (const auto &[what, way] : ways) {
            // Emptied each time, so Texts holds only the message this way brought up.
            w.User.Boxes.clear();
            w.User.Answer({vbOK});
            way();
            QVERIFY2(w.User.Texts() == std::vector<std::string>{told}, what);
        }
        // Both dialogs were obtained through shared getters and are released here, not left for
        // later tests to find.
        ReleaseFormattingDialog();
        ReleasePrintingDialog();
        // Each of the three ways must have tried the launch exactly once.
        QCOMPARE(launcher.Urls.size(), 3);
        ProgramErrors().HelpFile = saved;
    }

    // Completion

    void TheComboBoxCompletesFromItsList() {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Courier New", "Arial"});
        // An editable box takes its first entry as text when filled, so it is emptied before the
        // typing starts.
        combo.setEditText("");
        cboAutoComplete complete;
        complete.Init(combo);
        QLineEdit &edit = *combo.lineEdit();

        QTest::keyClick(&edit, Qt::Key_C);
        // The typed letter keeps its case and the rest comes from the entry: c and "ourier New".
        // Those 10 added characters are selected, so the next key replaces them.
        QCOMPARE(edit.text(), "courier New");
        QCOMPARE(edit.selectionStart(), 1);
        QCOMPARE(edit.selectedText().size(), 10);
        QTest::keyClick(&edit, Qt::Key_O);
        QCOMPARE(edit.text(), "courier New");
        QCOMPARE(edit.selectionStart(), 2);
        // Backspace deletes the selected rest and nothing is completed again; otherwise the
        // suggestion could not be got rid of.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), "co");
        // No entry starts with "coz", so the text stays as typed, with the cursor at its end and
        // nothing selected.
        QTest::keyClick(&edit, Qt::Key_Z);
        QCOMPARE(edit.text(), "coz");
        QCOMPARE(edit.cursorPosition(), 3);
        QVERIFY(!edit.hasSelectedText());
        // In the middle of the text: an ordinary edit.
        edit.setCursorPosition(1);
        // Completion works only at the end of the text; here the letter goes in at position 1,
        // giving "caoz".
        QTest::keyClick(&edit, Qt::Key_A);
        QCOMPARE(edit.text(), "caoz");
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_frmMainFiles)
#include "tst_frmMainFiles.moc"
