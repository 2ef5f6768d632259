/*
 * Drives the project chooser with mouse and key events and checks what it shows, how it ends and
 * what it does to the open project. Each test sets up its own window with isolated settings, a
 * temporary folder and a scripted user. Answers to questions and file dialogs are queued before
 * the click or key that raises them, because the dialog is answered while that event is still
 * being handled. Outcomes are read from the form and from the project, recent list and settings
 * that the tests reach through global accessors.
 */
#include <memory>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "Registry.h"
#include "ScriptedUser.h"
#include "frmMRU.h"
#include "frmMainTest.h"
#include "project/MRU.h"
#include "services/UiHooks.h"
#include "settings/SettingsRegistry.h"

using namespace Sorvane;
using namespace TestSupport;

namespace {

// Found by object name and dereferenced at once, so the form must have a tree named "lvw".
QTreeWidget &List(const frmMRU &form) { return *form.findChild<QTreeWidget *>("lvw"); }

// Each row as key, file and location.
QStringList Rows(const frmMRU &form) {
    // The key sits in the user data of column 0. An empty location still leaves its bar, as in
    // "New|New Project|".
    QStringList rows;
    const QTreeWidget &lvw = List(form);
    for (int i = 0; i < lvw.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvw.topLevelItem(i);
        rows << row->data(0, Qt::UserRole).toString() + "|" + row->text(0) + "|" + row->text(1);
    }
    return rows;
}

// Gives null when no row has the key, so the helpers below need a key that is in the list.
QTreeWidgetItem *Row(const frmMRU &form, const QString &key) {
    const QTreeWidget &lvw = List(form);
    for (int i = 0; i < lvw.topLevelItemCount(); ++i)
        if (lvw.topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
            return lvw.topLevelItem(i);
    return nullptr;
}

// The form must be shown first, so that the row has a place to click. The rectangle is in viewport
// coordinates, hence the events go to the viewport and not to the tree.
void DoubleClick(frmMRU &form, const QString &key) {
    QTreeWidget &lvw = List(form);
    const QPoint at = lvw.visualItemRect(Row(form, key)).center();
    // The view takes a double-click only on the row that was pressed before it, so a plain click
    // comes first.
    QTest::mouseClick(lvw.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lvw.viewport(), Qt::LeftButton, {}, at);
}

void SelectAndOK(frmMRU &form, const QString &key) {
    List(form).setCurrentItem(Row(form, key));
    QTest::mouseClick(form.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
}

// A project document with no files.
std::string EmptyProject(const TempDir &folder, const std::string &name) {
    const std::string path = folder / name;
    WriteAll(path, "[Main]\nName=Sorvane\nVersion=1.0.0\n[Files]\nCount=0\n");
    return path;
}

// A window without a project, its start-up chooser cancelled.
struct Window {
    // Members are built from top to bottom and destroyed in reverse: the settings, folder and user
    // exist before the main window loads and outlast it.
    IsolatedSettings Settings;
    TempDir Folder;
    ScriptedUser User;
    std::unique_ptr<frmMain> Main = [this] {
        // Queued before loading, since the chooser comes up during start-up.
        User.CancelChooser();
        return LoadMainWindow();
    }();
};

} // namespace

class tst_frmMRU : public QObject {
    Q_OBJECT

private slots:
    void AnEmptyListOffersNewAndOpen() {
        Window w;
        frmMRU form(*w.Main);
        form.show();
        QCOMPARE(form.windowTitle(), QString("Sorvane"));
        QCOMPARE(form.findChild<QGroupBox *>("fra")->title(), QString("Select a project to open"));
        QTreeWidget &lvw = List(form);
        QVERIFY(!lvw.rootIsDecorated());
        QCOMPARE(lvw.headerItem()->text(0), QString("File"));
        QCOMPARE(lvw.headerItem()->text(1), QString("Location"));
        // At least the design widths, and room for "Other projects...".
        QVERIFY(lvw.columnWidth(0) >= 96);
        QVERIFY(lvw.columnWidth(0) >=
                lvw.fontMetrics().horizontalAdvance(QStringLiteral("Other projects...")));
        QCOMPARE(lvw.columnWidth(1), 192);
        // The two fixed rows come first and have no location. Recent projects start at index 2,
        // which is why other tests compare from mid(2).
        QCOMPARE(Rows(form), QStringList({"New|New Project|", "Open|Other projects...|"}));
        // OK acts on a row from the start.
        QCOMPARE(lvw.selectedItems(), QList<QTreeWidgetItem *>{Row(form, "New")});
        QCOMPARE(form.findChild<QPushButton *>("cmdOK")->text(), QString("&OK"));
        QCOMPARE(form.findChild<QPushButton *>("cmdCancel")->text(), QString("&Cancel"));
    }

    void RowsShowNameAndFolderAsWritten() {
        Window w;
        // Add appends, so the first path becomes MRU1. Only one lower-case ".svk" is dropped:
        // "b.svk.svk" shows as "b.svk", while "App.SVK" stays whole. The "&" and "<x>" must appear
        // literally.
        for (const char *path :
             {"/p/App.SVK", "/p/App.svk", "/w/R&D <x>/a.svk", "/w/b.svk.svk", "/w/x.vbp.svk"})
            GetMRU().Add(path);
        frmMRU form(*w.Main);
        // A document named after a Visual Basic project keeps its ".svk":
        // without it the row would pass for the project itself.
        QCOMPARE(Rows(form).mid(2),
                 QStringList({"MRU1|App.SVK|/p/", "MRU2|App|/p/", "MRU3|a|/w/R&D <x>/",
                              "MRU4|b.svk|/w/", "MRU5|x.vbp.svk|/w/"}));
    }

    // A folder widens its column as far as the dialog allows; one too long
    // for it keeps its start and its end, eliding the middle.
    void ColumnsFitTheirTextsWithinTheDialog() {
        Window w;
        // 88 characters in all, meant to be wider than the dialog can grant.
        const QString folder = "/home/ann/projects/" + QString(20, 'x') + "/deep/" +
                               QString(30, 'y') + "/last folder/";
        GetMRU().Add((folder + "Payroll.svk").toStdString());
        frmMRU form(*w.Main);
        form.show();
        // Widths are compared with the viewport, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTreeWidget &lvw = List(form);
        const QFontMetrics metrics = lvw.fontMetrics();
        QVERIFY(lvw.columnWidth(1) > 192);
        QVERIFY(lvw.columnWidth(0) + lvw.columnWidth(1) <= lvw.viewport()->width());
        // Shows that the text really is cut; otherwise the elide mode below would prove nothing.
        QVERIFY(metrics.horizontalAdvance(folder) > lvw.columnWidth(1));
        QCOMPARE(lvw.textElideMode(), Qt::ElideMiddle);
    }

    void DoubleClickActsLikeOK() {
        const std::vector<std::pair<const char *, void (*)(frmMRU &, const QString &)>> ways = {
            {"double-click", DoubleClick}, {"select and OK", SelectAndOK}};
        for (const auto &[name, choose] : ways) {
            Window w;
            const std::string first = EmptyProject(w.Folder, "first.svk");
            const std::string second = EmptyProject(w.Folder, "second.svk");
            // Opening puts a project at the top of the list, so this order leaves "first" open as
            // MRU1 and "second" as MRU2. Choosing MRU2 must then both switch the project and move
            // "second" to place 1.
            w.Main->OpenProject(second);
            w.Main->OpenProject(first);
            frmMRU form(*w.Main);
            form.show();
            choose(form, "MRU2");
            QVERIFY2(GetProject()->Name() == second, name);
            QVERIFY2(GetMRU().File(1) == second, name);
            QVERIFY2(!form.isVisible() && form.result() == QDialog::Accepted, name);
            QVERIFY2(w.User.Boxes.empty(), name);
        }
    }

    void NewAndOpenRunTheirCommands() {
        Window w;
        const std::string project = EmptyProject(w.Folder, "p.svk");
        {
            // Choosing New closes this form, so Open gets a fresh one below.
            frmMRU form(*w.Main);
            form.show();
            SelectAndOK(form, "New");
            QCOMPARE(GetProject()->State(), std::int32_t(psNew));
            QVERIFY(!form.isVisible());
        }
        frmMRU form(*w.Main);
        form.show();
        w.User.ChooseFile(project);
        DoubleClick(form, "Open");
        QCOMPARE(w.User.Requests.back().Title, QString("Open Sorvane Project"));
        QCOMPARE(GetProject()->Name(), project);
        QVERIFY(!form.isVisible());
        QVERIFY(w.User.Done());
    }

    void NothingSelectedDoesNothing() {
        Window w;
        frmMRU form(*w.Main);
        form.show();
        // Holding the pointer keeps the old project alive, so a replacement could not reuse its
        // address and pass for it.
        const std::shared_ptr<Project> before = GetProject();
        // Clearing the selection leaves the current row as it was, so OK has to go by the
        // selection.
        List(form).clearSelection();
        QTest::mouseClick(form.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(GetProject(), before);
        QVERIFY(w.User.Boxes.empty());
    }

    // A choice that fails or is backed out of keeps the chooser open: a
    // recent project that is gone (named, and offered for removal from the
    // list), the open dialog cancelled, the save question cancelled.
    void AFailedChoiceKeepsTheChooserOpen() {
        Window w;
        // This path is never written, so opening it must fail.
        const std::string gone = w.Folder / "gone.svk";
        const std::string kept = EmptyProject(w.Folder, "kept.svk");
        GetMRU().Add(gone);
        GetMRU().Add(kept);
        const std::shared_ptr<Project> before = GetProject();
        frmMRU form(*w.Main);
        form.show();
        // One answer for each attempt on MRU1: No to the double-click keeps both entries, Yes to
        // the later OK leaves one.
        w.User.Answer({vbNo, vbYes});
        DoubleClick(form, "MRU1");
        QVERIFY(form.isVisible());
        QCOMPARE(GetProject(), before);
        QCOMPARE(w.User.Texts(),
                 std::vector<std::string>{"The project " + gone +
                                          " was not found.\n\nDo you want to remove it from the "
                                          "list of recent projects?"});
        QCOMPARE(w.User.Boxes[0].Style & vbIconMask, vbQuestion);
        QCOMPARE(GetMRU().Count(), 2);
        SelectAndOK(form, "MRU1");
        QCOMPARE(GetMRU().Count(), 1);
        QCOMPARE(GetMRU().File(1), kept);
        // The open form is refreshed too: "kept" moves up from MRU2 to MRU1.
        QCOMPARE(
            Rows(form).mid(2),
            QStringList{"MRU1|kept|" + QString::fromStdString(w.Folder.Path().string()) + "/"});
        // The main window's menu must shrink along with the list.
        QVERIFY(!ToolAction(*w.Main, "mnuProjectMRU2").isVisible());
        QVERIFY(form.isVisible());

        // Escape in the open dialog leaves the chooser up.
        w.User.CancelFileDialog();
        SelectAndOK(form, "Open");
        QVERIFY(form.isVisible());
        QCOMPARE(GetProject(), before);
        w.User.Boxes.clear();

        // Cancel in the save question ends the command without a word.
        GetProject()->NewFile();
        GetProject()->Changed();
        w.User.Answer({vbCancel});
        SelectAndOK(form, "New");
        QVERIFY(form.isVisible());
        QCOMPARE(GetProject(), before);
        QCOMPARE(w.User.Texts().back(), std::string("Save changes to the new project?"));

        QTest::mouseClick(form.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(GetProject(), before);
        // The cancelled command left the project changed; it is closed here before the window
        // goes.
        GetProject()->CloseFile();
    }

    // Down to "Other projects...", Enter, Escape in the open dialog: the
    // chooser still stands on that row, so the next Enter asks again for a
    // file rather than starting an empty project.
    void TheChosenRowStaysWhenItsCommandIsBackedOutOf() {
        Window w;
        frmMRU form(*w.Main);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        List(form).setFocus();
        // The list starts on "New", so one step down reaches "Open".
        QTest::keyClick(&List(form), Qt::Key_Down);
        // Had the first Escape moved the list back to "New", the second Enter would start a
        // project and only one file request would be recorded.
        for (int attempt = 0; attempt < 2; ++attempt) {
            w.User.CancelFileDialog();
            QTest::keyClick(&List(form), Qt::Key_Return);
            QVERIFY(w.User.Done());
            QVERIFY(form.isVisible());
            QCOMPARE(List(form).currentItem(), Row(form, "Open"));
        }
        QCOMPARE(w.User.Requests.size(), std::size_t(2));
        QCOMPARE(GetProject()->State(), psClosed);
    }

    // From the menu the chooser is modal over the window.
    void TheMenuShowsTheChooser() {
        Window w;
        const std::string project = EmptyProject(w.Folder, "p.svk");
        GetMRU().Add(project);
        w.Main->show();
        // Registered before the command, because a modal chooser holds up the menu call until it
        // is closed. The double-click inside the handler closes it and lets that call return.
        w.User.OnDialog("frmMRU", [&](QDialog &chooser) {
            QCOMPARE(chooser.parentWidget(), w.Main.get());
            QVERIFY(chooser.isModal());
            DoubleClick(static_cast<frmMRU &>(chooser), "MRU1");
        });
        w.Main->mnu_ToolClick("mnuProjectRecent");
        QCOMPARE(GetProject()->Name(), project);
        QVERIFY(w.User.Done());
    }

    void ColumnWidthsAreKept() {
        Window w;
        {
            frmMRU form(*w.Main);
            form.show();
            // Both differ from the design widths of 96 and 192, so defaults cannot pass for
            // restored values.
            List(form).setColumnWidth(0, 150);
            List(form).setColumnWidth(1, 250);
            QTest::mouseClick(form.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        }
        // Stored names count from 1, so ColWidth1 is column 0. Widths are kept even though the
        // form was cancelled, and the default of 0 makes a missing entry fail.
        const Kelo::Registry &store = GetSettingsRegistry();
        QCOMPARE(store.ReadDouble("frmMRU\\lvw", "ColWidth1", 0), 150.0);
        QCOMPARE(store.ReadDouble("frmMRU\\lvw", "ColWidth2", 0), 250.0);
        frmMRU form(*w.Main);
        // The form is not shown here: the widths must be back once it is constructed.
        QCOMPARE(List(form).columnWidth(0), 150);
        QCOMPARE(List(form).columnWidth(1), 250);
    }

    void UnusableWidthsKeepTheDesign() {
        Window w;
        // Not a number, negative, not finite, or far beyond the range of an int. Only the first
        // column gets a bad value; the second has none stored and must keep its 192.
        for (const char *stored : {"wide", "-5", "nan", "inf", "1e300"}) {
            GetSettingsRegistry().WriteString("frmMRU\\lvw", "ColWidth1", stored);
            frmMRU form(*w.Main);
            QVERIFY2(List(form).columnWidth(0) == 96, stored);
            QVERIFY2(List(form).columnWidth(1) == 192, stored);
        }
    }
};

QTEST_MAIN(tst_frmMRU)
#include "tst_frmMRU.moc"
