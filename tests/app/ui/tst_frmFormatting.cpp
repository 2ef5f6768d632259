/*
 * Drives the formatting dialog with simulated clicks and keys and checks what it shows, refuses
 * and writes to the options of the current project. A test usually sets options directly, passes
 * its user actions to RunDialog, which runs them while the dialog is open modally, and then
 * compares the options, the messages shown and the dialog's result. The dialog, the current
 * project and the default locale are shared by the whole program, so init sets a fresh project for
 * each test and cleanup closes the dialog and resets the locale. The dialog itself keeps its page
 * between tests. Options have to be set before the dialog opens, because it loads them into its
 * controls then.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "INI.h"
#include "Paths.h"
#include "ProjectTestSupport.h"
#include "RecordingLauncher.h"
#include "TempDir.h"
#include "format/FormatOptions.h"
#include "mdlLibraryUI.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/mdlError.h"
#include "ui/forms/frmFormatting.h"

using namespace Sorvane;
using TestSupport::ChangeCounter;
using TestSupport::RecordingHooks;

namespace {

// The tests count on getting the same dialog each time: ReopensOnTheLastPage checks the page it
// kept from the run before.
frmFormatting &Dialog() { return GetFormattingDialog(); }

// Asks for the current project on each call, so it follows the new project that init sets; a
// reference kept from an earlier test would not.
FormatOptions &Options() { return GetProject()->FormatOptions(); }

// Finds a control by object name at any depth. The type has to match as well, so a check box asked
// for as a QLineEdit counts as missing. A missing control ends the whole test program, which is
// why callers use the result without a null check.
template <class T = QWidget> T *Control(const QString &name) {
    T *control = Dialog().findChild<T *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// The object name tells the dialog's page widget from any other tab widget inside it.
QTabWidget *Tabs() { return Control<QTabWidget>(QStringLiteral("tabs")); }

// Every option as the project document would hold it, to tell whether
// anything at all was written.
std::string AllOptions() {
    // Saves into a new, empty document, so two results differ only if an option differs.
    Kelo::INI ini;
    ini.CreateNew();
    Options().Save(ini);
    return ini.SaveText();
}

// Brings the page that holds the control to the front, as a user clicks its
// tab.
void ShowPageOf(QWidget *control) {
    // A control that stands on no page, such as cmdOK, matches none of them, and the current page
    // stays.
    QTabWidget *tabs = Tabs();
    for (int page = 0; page < tabs->count(); ++page) {
        // The page already in front is skipped. For another page the click goes to the middle of
        // its tab, so the page changes through the tab bar as it does for a user.
        if (tabs->widget(page)->isAncestorOf(control) && tabs->currentIndex() != page)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(page).center());
    }
}

// Works for check boxes, radio buttons and push buttons alike. The click lands at most 8 pixels
// from the left edge: a box 120 wide is clicked at x = 8, one 12 wide at x = 6.
void Click(const QString &name) {
    auto *button = Control<QAbstractButton>(name);
    // The page has to be in front first, since a user could not reach a control on a hidden page.
    ShowPageOf(button);
    // On the box or button itself: a check box that is wider than its
    // caption takes no click beyond it.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

// Replaces the box's text by typing.
void Type(const QString &name, const QString &text) {
    // Selects everything, deletes it and types the new text key by key, so the box sees real edits
    // and not a setText. An empty text leaves the box empty. The box must be enabled: a disabled
    // widget ignores keys, and the old text would stay.
    auto *box = Control<QLineEdit>(name);
    ShowPageOf(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Chooses an entry with the arrow keys.
void Choose(const QString &name, int index) {
    // Steps down or up one entry at a time until the index is reached; from no entry (-1) it steps
    // down. The index must be that of an existing entry, because Down on the last entry moves
    // nothing and the loop would not end.
    auto *combo = Control<QComboBox>(name);
    ShowPageOf(combo);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Uses click() and not a mouse event, so no page has to be changed first. The handlers run before
// it returns, so the steps can check at once whether the dialog closed or refused.
void PressOK() { Control<QPushButton>(QStringLiteral("cmdOK"))->click(); }

// Shows the program's dialog modally, lets steps act as the user inside it
// and returns the dialog's result. A dialog the steps leave open is
// cancelled, and stayedOpen says so.
int RunDialog(const std::function<void()> &steps, bool *stayedOpen = nullptr) {
    // A failed QVERIFY or QCOMPARE inside the steps returns from the steps only. The dialog is
    // then still open, is cancelled here, and the test function goes on after RunDialog although
    // Qt Test has already marked it as failed.
    frmFormatting &dialog = Dialog();
    bool leftOpen = false;
    // The timer has to be set before ShowModal, which does not return until the dialog closes; the
    // steps then run from the event loop inside it. Capturing by reference works because this
    // function is still waiting in ShowModal when the timer fires.
    QTimer::singleShot(0, &dialog, [&] {
        steps();
        // Read before the reject below, which would hide the dialog and make each run look closed
        // by its steps. Without that reject ShowModal would wait forever.
        leftOpen = dialog.isVisible();
        if (leftOpen)
            dialog.reject();
    });
    // A dialog cancelled by the timer gives the same result as one the user cancelled, so a test
    // that must tell them apart passes stayedOpen.
    const int result = ShowModal(dialog);
    if (stayedOpen)
        *stayedOpen = leftOpen;
    return result;
}

// What a control shows, in the terms of the option behind it.
QVariant Shown(QWidget *control) {
    // A tick box gives true only when fully ticked; the partly ticked state gives false.
    if (auto *check = qobject_cast<QCheckBox *>(control))
        return ToCheckValue(check->checkState()) == vbChecked;
    if (auto *option = qobject_cast<QRadioButton *>(control))
        return option->isChecked();
    // The text itself, not a number, so the expected value for a number box is a string such as
    // "40".
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    // The data of the chosen entry, not its position. With no entry chosen the result is an
    // invalid QVariant.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    // A control of another kind gives an invalid QVariant, which equals none of the expected
    // values, so it shows up as a mismatch.
    return {};
}

// The number options, the box that edits each, and the most it takes.
struct NumberOption {
    // Object name of the text box; Limits finds its row by this.
    const char *Box;
    // Name of the option, by which the test of clamped project documents finds its row.
    const char *Option;
    // The getter and the setter of an option share one name. This pointer type, const and without
    // arguments, picks the getter.
    std::int32_t (FormatOptions::*Read)() const;
    // The largest value accepted, itself included: with 32, the text 32 is stored and 33 is
    // refused. The refusal message has to name it, and a larger value in a project document is cut
    // down to it.
    std::int32_t Limit;
};

// The last limit is the largest 32-bit signed number, so for that option there is no larger value
// that could be stored and cut.
const NumberOption NumberOptions[] = {
    {"txtIndentation", "IndentSize", &FormatOptions::IndentSize, 32},
    {"txtCommentsInlineColumn", "CommentsInlineColumn", &FormatOptions::CommentsInlineColumn, 255},
    {"txtCommentsSingleColumn", "CommentsSingleColumn", &FormatOptions::CommentsSingleColumn, 255},
    {"txtLinesLimit", "BlankLineLimitCount", &FormatOptions::BlankLineLimitCount, 99},
    {"txtLinesContinuation", "ContinuationSize", &FormatOptions::ContinuationSize, 2147483647},
};

// Takes either name, as no box shares its name with an option. An unknown name ends the test
// program; qFatal does not return, so no value is needed after it.
const NumberOption &NumberOptionOf(const QString &boxOrOption) {
    for (const NumberOption &number : NumberOptions)
        if (boxOrOption == number.Box || boxOrOption == number.Option)
            return number;
    qFatal("no number option %s", qPrintable(boxOrOption));
}

// One control as the user touches it, and the option it maps to.
struct ControlRow {
    // Used as the name of the data row, and equal to the object name of the control touched.
    QString Name;
    std::function<void(FormatOptions &)> Prepare; // options before the dialog opens
    // Runs inside the open dialog, before OK is pressed.
    std::function<void()> Touch;
    // Fetches the one option the control stands for, so that a control wired to another option is
    // noticed.
    std::function<QVariant(const FormatOptions &)> Read;
    // Must differ from what Read gives after Prepare, or the test could pass without anything
    // being written.
    QVariant Expected;
};

// Builds the same rows in the same order on each call, so an index found in one call is valid in
// the next. The functions in a row run after this one has returned and therefore capture by value.
std::vector<ControlRow> ControlRows() {
    using O = const FormatOptions &;
    // For options whose value in a new project already differs from the expected one.
    auto none = [](FormatOptions &) {};
    // Keeps only the pointer to the name, so it may be given string literals but not a buffer that
    // goes away before the row runs.
    auto click = [](const char *name) { return [name] { Click(QString::fromLatin1(name)); }; };
    auto type = [](const char *name, const char *text) {
        return [name, text] { Type(QString::fromLatin1(name), QString::fromLatin1(text)); };
    };
    auto choose = [](const char *name, int index) {
        return [name, index] { Choose(QString::fromLatin1(name), index); };
    };
    std::vector<ControlRow> rows;
    const char *inlineButtons[] = {"optCommentsInline_0", "optCommentsInline_1",
                                   "optCommentsInline_2", "optCommentsInline_3",
                                   "optCommentsInline_4"};
    const char *singleButtons[] = {"optCommentsSingle_0", "optCommentsSingle_1",
                                   "optCommentsSingle_2", "optCommentsSingle_3",
                                   "optCommentsSingle_4"};
    for (int i = 0; i < 5; ++i) {
        // Start from another button, so that the click selects this one.
        const int other = i == 3 ? 0 : 3;
        // The number of the button is also the value stored: a click on optCommentsInline_2 has to
        // store 2. For button 3 the option starts at 0, for the others at 3; starting at the same
        // value would prove nothing.
        rows.push_back({inlineButtons[i], [other](FormatOptions &o) { o.CommentsInline(other); },
                        click(inlineButtons[i]), [](O o) { return o.CommentsInline(); }, i});
        rows.push_back({singleButtons[i], [other](FormatOptions &o) { o.CommentsSingle(other); },
                        click(singleButtons[i]), [](O o) { return o.CommentsSingle(); }, i});
    }
    // In a new project both column boxes are disabled and would ignore the typing. These two modes
    // enable them.
    auto columnsShown = [](FormatOptions &o) {
        o.CommentsInline(ciMoveToNextLine);
        o.CommentsSingle(csStartAtColumn);
    };
    rows.push_back({"txtCommentsSingleColumn", columnsShown, type("txtCommentsSingleColumn", "12"),
                    [](O o) { return o.CommentsSingleColumn(); }, 12});
    rows.push_back({"txtCommentsInlineColumn", columnsShown, type("txtCommentsInlineColumn", "40"),
                    [](O o) { return o.CommentsInlineColumn(); }, 40});
    rows.push_back({"txtIndentation", none, type("txtIndentation", "8"),
                    [](O o) { return o.IndentSize(); }, 8});
    // Expected is false because indenting is on in a new project, so one click clears it.
    rows.push_back({"chkIndent", none, click("chkIndent"), [](O o) { return o.Indent(); }, false});
    // The index chosen here is also the value expected, since each entry's data equals its
    // position; CaptionsAndPages checks that.
    rows.push_back({"cboIndentationSelect", none, choose("cboIndentationSelect", 2),
                    [](O o) { return o.SelectCaseAlign(); }, 2});
    rows.push_back({"cboIndentationIf", none, choose("cboIndentationIf", 1),
                    [](O o) { return o.ElseAlign(); }, 1});
    rows.push_back({"chkIndentationExceptionDim", none, click("chkIndentationExceptionDim"),
                    [](O o) { return o.NoIndentDim(); }, true});
    rows.push_back({"chkIndentationExceptionConst", none, click("chkIndentationExceptionConst"),
                    [](O o) { return o.NoIndentConst(); }, true});
    rows.push_back({"chkIndentationExceptionOnError", none, click("chkIndentationExceptionOnError"),
                    [](O o) { return o.NoIndentOnError(); }, true});
    rows.push_back({"chkIndentationExceptionPoundIf", none, click("chkIndentationExceptionPoundIf"),
                    [](O o) { return o.NoIndentPoundIf(); }, true});
    // A new project already has mode 0, so this row starts from Combine. The row for button 1
    // needs no such preparation.
    rows.push_back({"optLinesContinuation_0", [](FormatOptions &o) { o.Continuation(cmCombine); },
                    click("optLinesContinuation_0"), [](O o) { return o.Continuation(); }, 0});
    rows.push_back({"optLinesContinuation_1", none, click("optLinesContinuation_1"),
                    [](O o) { return o.Continuation(); }, 1});
    rows.push_back({"chkLinesContinuation", none, click("chkLinesContinuation"),
                    [](O o) { return o.ContinuationAdd(); }, true});
    // The size box takes typing only while "Add if longer than" is on. With that box clear, OK
    // would store -1 in place of the 100 typed.
    rows.push_back({"txtLinesContinuation", [](FormatOptions &o) { o.ContinuationAdd(true); },
                    type("txtLinesContinuation", "100"), [](O o) { return o.ContinuationSize(); },
                    100});
    rows.push_back({"chkLinesLimit", none, click("chkLinesLimit"),
                    [](O o) { return o.BlankLineLimit(); }, true});
    // The count box is likewise disabled until the limit is switched on.
    rows.push_back({"txtLinesLimit", [](FormatOptions &o) { o.BlankLineLimit(true); },
                    type("txtLinesLimit", "3"), [](O o) { return o.BlankLineLimitCount(); }, 3});
    // The number in the box's name is the index of its option. The row captures the QString
    // itself, because the click helper above would keep only a pointer to text made for this one
    // pass of the loop.
    for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i) {
        const QString name = QStringLiteral("chkBlankLine_%1").arg(i);
        rows.push_back(
            {name, none, [name] { Click(name); }, [i](O o) { return o.InsertBlankLine(i); }, true});
    }
    struct Check {
        const char *Name;
        // A pointer to the const getter, so that one loop can make the rows for options that
        // differ only in name.
        bool (FormatOptions::*Read)() const;
    };
    const Check others[] = {
        {"chkFixTypeDeclaration", &FormatOptions::FixTypeDeclarations},
        {"chkFixDeclarationGlobal", &FormatOptions::FixDeclarationGlobal},
        {"chkFixNext", &FormatOptions::RemoveNextVariable},
        {"chkFixSplitDim", &FormatOptions::SplitDim},
        {"chkSplitConst", &FormatOptions::SplitConst},
        {"chkSplitStatement", &FormatOptions::SplitStatement},
        {"chkSimpleIf", &FormatOptions::SimpleIf},
        {"chkSplitLabels", &FormatOptions::SplitLabel},
        {"chkRemoveLineNumbers", &FormatOptions::RemoveLineNumbers},
        {"chkAddOptionExplicit", &FormatOptions::AddOptionExplicit},
    };
    // The getter pointer is copied into the function. A reference to check would point into a
    // local array that is gone by the time the row runs.
    for (const Check &check : others)
        rows.push_back({check.Name, none, click(check.Name),
                        [read = check.Read](O o) { return (o.*read)(); }, true});
    // Backups are on in a new project, so the click switches them off.
    rows.push_back({"chkBackup", none, click("chkBackup"), [](O o) { return o.Backup(); }, false});
    // Converted to a QString so that it compares with the text expected. The prefix box is enabled
    // because backups start switched on.
    rows.push_back({"txtBackupPrefix", none, type("txtBackupPrefix", "old_"),
                    [](O o) { return QString::fromStdString(o.BackupPrefix()); }, "old_"});
    rows.push_back({"txtBackupSuffix", none, type("txtBackupSuffix", "orig"),
                    [](O o) { return QString::fromStdString(o.BackupSuffix()); }, "orig"});
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, and init and cleanup run around each row of that table, not once per test
// function.
class tst_frmFormatting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void EachControlWritesItsOption_data();
    void EachControlWritesItsOption();
    void EveryOptionShowsInItsControl();
    void CaptionsAndPages();
    void BlankLineBoxesStandUnderTheirHeads();

    void UntouchedOkWritesNothing();
    void TickAndUntickWritesEveryOptionByTheStoreRule();
    void CancelEscapeAndCloseBoxWriteNothing_data();
    void CancelEscapeAndCloseBoxWriteNothing();
    void ClearedAddIfLongerThanStoresMinusOne();
    void StoredNegativesShowAsZero();
    void ComboValueWithoutEntry();
    void EnableTable_data();
    void EnableTable();
    void ReopensOnTheLastPage();
    void TabOrder_data();
    void TabOrder();

    void Limits_data();
    void Limits();
    void ModeWithoutButton();
    void BackupNamesWithAFolderAreRefused_data();
    void BackupNamesWithAFolderAreRefused();
    void BackupsNeedAPrefixOrASuffix_data();
    void BackupsNeedAPrefixOrASuffix();
    void ProjectDocumentValuesAreClampedToTheirLimits_data();
    void ProjectDocumentValuesAreClampedToTheirLimits();
    void HelpOpensTheDialogsTopic();
    void Screenshots();

private:
    // Made with the test object, before the first init, and shared by all tests until the program
    // ends.
    TestSupport::IsolatedSettings mSettings;
    // Made anew for each row, so Texts holds only the messages of the current one and a count such
    // as "one message" is exact.
    std::unique_ptr<RecordingHooks> mHooks;
};

// The hooks are put in place before anything else, so messages are recorded from the start of the
// test.
void tst_frmFormatting::init() {
    mHooks = std::make_unique<RecordingHooks>();
    SetProject(TestSupport::NewProject());
    // The tests that check Dirty later rely on this starting point.
    QVERIFY(!GetProject()->Dirty());
}

// CaptionsAndPages and BlankLineBoxesStandUnderTheirHeads show the dialog without RunDialog and
// leave it open; this closes it for them.
void tst_frmFormatting::cleanup() {
    if (Dialog().isVisible())
        Dialog().reject();
    mHooks.reset();
    // Limits changes the default locale and may return early, so it is put back here and not at
    // the end of that test.
    QLocale::setDefault(QLocale::c());
}

// The table holds only an index, because a column type must be known to Qt's type system and a
// ControlRow full of functions is not. The test builds the rows again and picks the same one.
void tst_frmFormatting::EachControlWritesItsOption_data() {
    QTest::addColumn<int>("row");
    const std::vector<ControlRow> rows = ControlRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows[i].Name)) << int(i);
}

void tst_frmFormatting::EachControlWritesItsOption() {
    QFETCH(int, row);
    const ControlRow c = ControlRows()[std::size_t(row)];
    // Comes before RunDialog, since the dialog reads the options when it opens.
    c.Prepare(Options());
    // Guards the row itself: if the option already had the expected value, the last comparison
    // would pass even for a control that writes nothing.
    QVERIFY(c.Read(Options()) != c.Expected);
    const int result = RunDialog([&] {
        c.Touch();
        PressOK();
    });
    QCOMPARE(result, ModalOK);
    QCOMPARE(c.Read(Options()), c.Expected);
    // A value within its limits must be stored without a message.
    QVERIFY(mHooks->Texts.empty());
}

// Sets options away from their values in a new project, so a control that shows only a default is
// found out. Opening the dialog and pressing OK must then leave every one of them as set.
void tst_frmFormatting::EveryOptionShowsInItsControl() {
    FormatOptions &o = Options();
    o.CommentsInline(ciMoveToPriorLine);
    o.CommentsSingle(csAlignWithPrior);
    o.CommentsInlineColumn(40);
    o.CommentsSingleColumn(12);
    o.IndentSize(8);
    o.Indent(false);
    o.SelectCaseAlign(caIndentHalf);
    o.ElseAlign(eaIndent);
    o.NoIndentDim(true);
    o.NoIndentConst(true);
    o.NoIndentOnError(true);
    o.NoIndentPoundIf(true);
    o.Continuation(cmCombine);
    o.ContinuationAdd(true);
    o.ContinuationSize(100);
    o.BlankLineLimit(true);
    o.BlankLineLimitCount(3);
    // Every third entry, so that a box showing its neighbour's entry shows.
    for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
        o.InsertBlankLine(i, i % 3 == 0);
    o.FixTypeDeclarations(true);
    o.FixDeclarationGlobal(true);
    o.RemoveNextVariable(true);
    o.SplitDim(true);
    o.SplitConst(true);
    o.SplitLabel(true);
    o.SplitStatement(true);
    o.RemoveLineNumbers(true);
    o.SimpleIf(true);
    o.AddOptionExplicit(true);
    o.Backup(false);
    o.BackupPrefix("old_");
    o.BackupSuffix("orig");

    // Values are of the kind Shown returns: true or false for buttons, text for boxes, the entry's
    // data for lists. Each group of radio buttons is checked with one button that is on and one
    // that is off.
    std::vector<std::pair<QString, QVariant>> expected = {
        {"optCommentsInline_1", true},
        {"optCommentsInline_3", false},
        {"optCommentsSingle_2", true},
        {"optCommentsSingle_3", false},
        {"txtCommentsInlineColumn", "40"},
        {"txtCommentsSingleColumn", "12"},
        {"txtIndentation", "8"},
        {"chkIndent", false},
        {"cboIndentationSelect", 2},
        {"cboIndentationIf", 1},
        {"chkIndentationExceptionDim", true},
        {"chkIndentationExceptionConst", true},
        {"chkIndentationExceptionOnError", true},
        {"chkIndentationExceptionPoundIf", true},
        {"optLinesContinuation_1", true},
        {"optLinesContinuation_0", false},
        {"chkLinesContinuation", true},
        {"txtLinesContinuation", "100"},
        {"chkLinesLimit", true},
        {"txtLinesLimit", "3"},
        {"chkFixTypeDeclaration", true},
        {"chkFixDeclarationGlobal", true},
        {"chkFixNext", true},
        {"chkFixSplitDim", true},
        {"chkSplitConst", true},
        {"chkSplitLabels", true},
        {"chkSplitStatement", true},
        {"chkRemoveLineNumbers", true},
        {"chkSimpleIf", true},
        {"chkAddOptionExplicit", true},
        {"chkBackup", false},
        {"txtBackupPrefix", "old_"},
        {"txtBackupSuffix", "orig"},
    };
    // The same rule as when the options were set: boxes 0, 3 and 6 are ticked, 1, 2, 4 and 5 are
    // clear. Ticking every second box would hide a mix-up by two, which is the distance from one
    // row's box to the next row's.
    for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
        expected.push_back({QStringLiteral("chkBlankLine_%1").arg(i), i % 3 == 0});

    // Taken after the options are set, so it is what an OK without any edit has to preserve.
    const std::string before = AllOptions();
    RunDialog([&] {
        for (const auto &[name, value] : expected) {
            const QVariant shown = Shown(Control(name));
            if (shown != value)
                QFAIL(qPrintable(QStringLiteral("%1 shows %2, not %3")
                                     .arg(name, shown.toString(), value.toString())));
        }
        PressOK();
    });
    QCOMPARE(AllOptions(), before);
}

// Shows the dialog without a modal loop, as nothing here has to act as a user; cleanup closes it.
void tst_frmFormatting::CaptionsAndPages() {
    Dialog().show();
    QCOMPARE(Dialog().windowTitle(), QStringLiteral("Formatting"));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(Dialog().minimumSize(), Dialog().maximumSize());
    QVERIFY(
        !(Dialog().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const QStringList pages = {"Comments", "Indentation", "Lines & Spacing", "Other", "Backup"};
    // Checked before the loop, so a missing or extra page is reported as such and not as a wrong
    // caption.
    QCOMPARE(Tabs()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        // A tab shows "&&" as one "&".
        QCOMPARE(Tabs()->tabText(i).replace("&&", "&"), pages[i]);
    }
    // With this button as the default, Enter accepts the dialog.
    QVERIFY(Control<QPushButton>("cmdOK")->isDefault());
    const std::pair<const char *, const char *> captions[] = {
        {"cmdOK", "&OK"},
        {"cmdCancel", "&Cancel"},
        {"cmdHelp", "&Help"},
        {"fraCommentsInline", "In Line"},
        {"fraCommentsSingle", "Single Line"},
        {"fraInentationSpecial", "Special Cases"},
        {"fraIndentationExceptions", "Exceptions"},
        {"fraLinesContinuation", "Line Continuation"},
        {"fraLinesInsertProcedures", "Insert Blank Line"},
        {"optCommentsInline_0", "Move to next line"},
        {"optCommentsInline_1", "Move to prior line"},
        {"optCommentsInline_2", "Place at end of line"},
        {"optCommentsInline_3", "Ignore"},
        {"optCommentsInline_4", "Delete"},
        {"optCommentsSingle_0", "Start at same position:"},
        {"optCommentsSingle_1", "Align with following line"},
        {"optCommentsSingle_2", "Align with prior line"},
        {"optCommentsSingle_3", "Ignore"},
        {"optCommentsSingle_4", "Delete"},
        {"chkIndent", "Auto Indent"},
        {"optLinesContinuation_0", "Ignore"},
        {"optLinesContinuation_1", "Combine"},
        {"chkLinesContinuation", "Add if longer than"},
        {"chkLinesLimit", "Limit blank lines"},
        {"chkBackup", "Back up files before modification"},
    };
    // A group box has a title and a button has a text, with no common way to read both. An entry
    // that is not a group box must be a button, because the second cast is used unchecked.
    for (const auto &[name, caption] : captions) {
        QWidget *control = Control(name);
        const QString text = qobject_cast<QGroupBox *>(control)
                                 ? static_cast<QGroupBox *>(control)->title()
                                 : qobject_cast<QAbstractButton *>(control)->text();
        QCOMPARE(text, QString::fromLatin1(caption));
    }
    // Checks only that each text occurs somewhere in the dialog. Where the labels of the blank
    // line boxes stand is checked by BlankLineBoxesStandUnderTheirHeads.
    QStringList labels;
    for (QLabel *label : Dialog().findChildren<QLabel *>())
        labels << label->text();
    for (const char *label : {"Start at same position:",
                              "spaces",
                              "If this column is not available:",
                              "spaces per structure.",
                              "Select ... Case structure",
                              "If ... Else structure",
                              "Max",
                              "Before",
                              "After",
                              "Procedure",
                              "End Procedure",
                              "Select Case",
                              "Case",
                              "End Select",
                              "If",
                              "Else / ElseIf",
                              "End If",
                              "Do / While",
                              "Loop / Wend",
                              "With",
                              "End With",
                              "For / For Each",
                              "Next",
                              "Label",
                              "Backup file suffix",
                              "Backup file prefix"})
        QVERIFY2(labels.contains(QString::fromLatin1(label)), label);
    const QStringList selectEntries = {"Align Case with Select", "Indent Case", "Indent Case 1/2"};
    const QStringList ifEntries = {"Align Else with If", "Indent Else", "Indent Else 1/2"};
    // The data of each entry equals its position. ControlRows depends on this when it expects the
    // chosen index as the stored value.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Control<QComboBox>("cboIndentationSelect")->itemText(i), selectEntries[i]);
        QCOMPARE(Control<QComboBox>("cboIndentationSelect")->itemData(i).toInt(), i);
        QCOMPARE(Control<QComboBox>("cboIndentationIf")->itemText(i), ifEntries[i]);
        QCOMPARE(Control<QComboBox>("cboIndentationIf")->itemData(i).toInt(), i);
    }
}

// Compares positions on screen, to catch a box that is wired correctly but stands in the wrong row
// or column. The dialog has to be visible with this page in front, so that the layout has placed
// the controls.
void tst_frmFormatting::BlankLineBoxesStandUnderTheirHeads() {
    Dialog().show();
    auto *grid = Control<QGroupBox>("fraLinesInsertProcedures");
    ShowPageOf(grid);
    // In the order of the box numbers: row k owns box 2k under "Before" and box 2k + 1 under
    // "After". "Procedure" has 0 and 1, "Label", the fifteenth, has 28 and 29.
    const QStringList rows = {
        "Procedure", "End Procedure", "Select Case",    "Case",       "End Select",
        "If",        "Else / ElseIf", "End If",         "Do / While", "Loop / Wend",
        "With",      "End With",      "For / For Each", "Next",       "Label"};
    // Maps into the group box, so that positions can be compared even for controls with different
    // parents.
    auto centre = [grid](QWidget *w) { return w->mapTo(grid, w->rect().center()); };
    QList<QLabel *> before, after;
    QHash<QString, QLabel *> rowLabels;
    // The heads occur twice and are kept in lists; every other label is looked up by its text.
    for (QLabel *label : grid->findChildren<QLabel *>()) {
        if (label->text() == "Before")
            before << label;
        else if (label->text() == "After")
            after << label;
        else
            rowLabels.insert(label->text(), label);
    }
    // The rows stand in two blocks side by side, each with its own pair of heads. The loop below
    // indexes both lists up to 1, so their sizes are checked first.
    QCOMPARE(before.size(), 2);
    QCOMPARE(after.size(), 2);
    // findChildren says nothing about position. After sorting, entry 0 is the head of the left
    // block and entry 1 that of the right.
    auto byX = [&](QLabel *a, QLabel *b) { return centre(a).x() < centre(b).x(); };
    std::sort(before.begin(), before.end(), byX);
    std::sort(after.begin(), after.end(), byX);
    for (int k = 0; k < rows.size(); ++k) {
        // Rows 0 to 7, "Procedure" to "End If", stand in the left block; rows 8 to 14, "Do /
        // While" to "Label", in the right one.
        const int group = k < 8 ? 0 : 1;
        QLabel *rowLabel = rowLabels.value(rows[k]);
        QVERIFY2(rowLabel, qPrintable(rows[k]));
        for (int side = 0; side < 2; ++side) {
            // For "Do / While" k is 8, so its boxes are 16 and 17, and they are compared with the
            // heads of the right block.
            QWidget *box = Control(QStringLiteral("chkBlankLine_%1").arg(2 * k + side));
            QLabel *head = side == 0 ? before[group] : after[group];
            const QString where = QStringLiteral("%1, box %2").arg(rows[k]).arg(2 * k + side);
            // The centres may differ by half a box: the middle of the head must fall within the
            // width of the box. The next check does the same for the row label and the height.
            QVERIFY2(qAbs(centre(box).x() - centre(head).x()) <= box->width() / 2,
                     qPrintable(where));
            QVERIFY2(qAbs(centre(box).y() - centre(rowLabel).y()) <= box->height() / 2,
                     qPrintable(where));
            // The label must stand to the left of both its boxes, or a label of the other block at
            // the same height could be taken for it.
            QVERIFY2(centre(rowLabel).x() < centre(box).x(), qPrintable(where));
        }
    }
}

// Counts the project's change reports as well as checking Dirty, so a value written back unchanged
// but still reported is noticed too.
void tst_frmFormatting::UntouchedOkWritesNothing() {
    ChangeCounter changes(*GetProject());
    QCOMPARE(RunDialog([] { PressOK(); }), ModalOK);
    QCOMPARE(changes.Count(), 0);
    QVERIFY(!GetProject()->Dirty());
}

// A control that is changed and then put back still counts as touched. OK then writes every option
// from the controls, unlike an OK with nothing touched.
void tst_frmFormatting::TickAndUntickWritesEveryOptionByTheStoreRule() {
    ChangeCounter changes(*GetProject());
    QCOMPARE(RunDialog([] {
                 Click("chkSplitConst");
                 Click("chkSplitConst");
                 PressOK();
             }),
             ModalOK);
    // Only the option whose value moved tells the project: "Add if longer
    // than" is clear, so the size becomes -1.
    QCOMPARE(Options().ContinuationSize(), -1);
    QCOMPARE(changes.Count(), 1);
    QVERIFY(GetProject()->Dirty());
    // Builds the expected document from default options with only the size changed. Comparing the
    // whole text shows that no other option moved while all were written.
    FormatOptions defaults;
    defaults.Reset();
    defaults.ContinuationSize(-1);
    Kelo::INI ini;
    ini.CreateNew();
    defaults.Save(ini);
    QCOMPARE(AllOptions(), ini.SaveText());
}

void tst_frmFormatting::CancelEscapeAndCloseBoxWriteNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

// Makes two edits first, a tick and a typed number, so there is something that could be written by
// mistake. Each way out must give ModalCancel and leave the document text as it was.
void tst_frmFormatting::CancelEscapeAndCloseBoxWriteNothing() {
    QFETCH(QString, how);
    const std::string before = AllOptions();
    const int result = RunDialog([&] {
        Click("chkSplitConst");
        Type("txtIndentation", "8");
        if (how == "cancel")
            Control<QPushButton>("cmdCancel")->click();
        else if (how == "escape")
            QTest::keyClick(&Dialog(), Qt::Key_Escape);
        else
            Dialog().close();
    });
    QCOMPARE(result, ModalCancel);
    QCOMPARE(AllOptions(), before);
    QVERIFY(!GetProject()->Dirty());
}

// Clearing the box stores -1 and loses the size of 120. Ticking it again does not bring the 120
// back.
void tst_frmFormatting::ClearedAddIfLongerThanStoresMinusOne() {
    Options().ContinuationAdd(true);
    Options().ContinuationSize(120);
    RunDialog([] {
        Click("chkLinesContinuation");
        PressOK();
    });
    QCOMPARE(Options().ContinuationAdd(), false);
    QCOMPARE(Options().ContinuationSize(), -1);

    // The stored -1 shows as 0 in a disabled box. Ticking enables the box, and OK then stores that
    // 0, so the size goes from 120 to -1 to 0 over the two runs.
    RunDialog([] {
        auto *box = Control<QLineEdit>("txtLinesContinuation");
        QCOMPARE(box->text(), QStringLiteral("0"));
        QVERIFY(!box->isEnabled());
        Click("chkLinesContinuation");
        QVERIFY(box->isEnabled());
        PressOK();
    });
    QCOMPARE(Options().ContinuationAdd(), true);
    QCOMPARE(Options().ContinuationSize(), 0);
}

// A negative number is shown as 0 but replaced only when something is edited: the first OK keeps
// -3, -7 and -2, the second writes all three as 0.
void tst_frmFormatting::StoredNegativesShowAsZero() {
    Options().IndentSize(-3);
    // Needed so that the second OK takes the size from its box; with this option off it would
    // store -1 and not 0.
    Options().ContinuationAdd(true);
    Options().ContinuationSize(-7);
    Options().BlankLineLimitCount(-2);
    const std::string before = AllOptions();
    RunDialog([] {
        for (const char *box : {"txtIndentation", "txtLinesContinuation", "txtLinesLimit"})
            QCOMPARE(Control<QLineEdit>(box)->text(), QStringLiteral("0"));
        PressOK();
    });
    QCOMPARE(AllOptions(), before);

    // A tick that has nothing to do with the numbers is enough to have all options written.
    RunDialog([] {
        Click("chkFixSplitDim");
        PressOK();
    });
    QCOMPARE(Options().IndentSize(), 0);
    QCOMPARE(Options().ContinuationSize(), 0);
    QCOMPARE(Options().BlankLineLimitCount(), 0);
}

// Neither 7 nor -1 is the data of an entry, so the lists show no choice. An OK without edits keeps
// both values; after an edit elsewhere, a list without a choice is stored as 0.
void tst_frmFormatting::ComboValueWithoutEntry() {
    Options().ElseAlign(7);
    Options().SelectCaseAlign(-1);
    RunDialog([] {
        QCOMPARE(Control<QComboBox>("cboIndentationIf")->currentIndex(), -1);
        QCOMPARE(Control<QComboBox>("cboIndentationSelect")->currentIndex(), -1);
        PressOK();
    });
    QCOMPARE(Options().ElseAlign(), 7);
    QCOMPARE(Options().SelectCaseAlign(), -1);
    RunDialog([] {
        Click("chkFixSplitDim");
        PressOK();
    });
    QCOMPARE(Options().ElseAlign(), 0);
    QCOMPARE(Options().SelectCaseAlign(), 0);
}

// Each row names a control to click and the controls that must be enabled or disabled afterwards.
// Controls a row does not list are not checked by it, so an empty list is no claim.
void tst_frmFormatting::EnableTable_data() {
    QTest::addColumn<QString>("touch");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    const QStringList indentation = {"txtIndentation",
                                     "cboIndentationSelect",
                                     "cboIndentationIf",
                                     "chkIndentationExceptionDim",
                                     "chkIndentationExceptionConst",
                                     "chkIndentationExceptionOnError",
                                     "chkIndentationExceptionPoundIf"};
    // An empty name means no click. It records the starting state that the other rows change, such
    // as both column boxes being disabled.
    QTest::newRow("as loaded") << ""
                               << indentation + QStringList{"txtBackupSuffix", "txtBackupPrefix"}
                               << QStringList{"txtCommentsInlineColumn", "txtCommentsSingleColumn",
                                              "txtLinesContinuation", "txtLinesLimit"};
    QTest::newRow("In Line: Move to next line")
        << "optCommentsInline_0" << QStringList{"txtCommentsInlineColumn"} << QStringList{};
    QTest::newRow("In Line: Place at end of line")
        << "optCommentsInline_2" << QStringList{"txtCommentsInlineColumn"} << QStringList{};
    // This mode leaves the column box as disabled as it was at the start, so a click alone must
    // not enable it.
    QTest::newRow("In Line: Delete")
        << "optCommentsInline_4" << QStringList{} << QStringList{"txtCommentsInlineColumn"};
    QTest::newRow("Single Line: Start at same position")
        << "optCommentsSingle_0" << QStringList{"txtCommentsSingleColumn"} << QStringList{};
    QTest::newRow("Single Line: Align with prior line")
        << "optCommentsSingle_2" << QStringList{} << QStringList{"txtCommentsSingleColumn"};
    QTest::newRow("Auto Indent cleared") << "chkIndent" << QStringList{} << indentation;
    QTest::newRow("Add if longer than")
        << "chkLinesContinuation" << QStringList{"txtLinesContinuation"} << QStringList{};
    QTest::newRow("Limit blank lines")
        << "chkLinesLimit" << QStringList{"txtLinesLimit"} << QStringList{};
    QTest::newRow("Backup cleared")
        << "chkBackup" << QStringList{} << QStringList{"txtBackupSuffix", "txtBackupPrefix"};
    // Nothing else hangs on another control.
    QTest::newRow("Combine") << "optLinesContinuation_1"
                             << QStringList{"chkLinesContinuation", "chkBlankLine_0"}
                             << QStringList{"txtLinesContinuation"};
}

// isEnabled does not depend on which page is in front, so the controls can be checked without
// turning to their pages.
void tst_frmFormatting::EnableTable() {
    QFETCH(QString, touch);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    RunDialog([&] {
        if (!touch.isEmpty())
            Click(touch);
        for (const QString &name : enabled)
            QVERIFY2(Control(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!Control(name)->isEnabled(), qPrintable(name));
    });
}

// The first run leaves the dialog on the page "Other" with the focus on Cancel; the second looks
// at how it comes up again.
void tst_frmFormatting::ReopensOnTheLastPage() {
    RunDialog([] {
        Click("chkFixNext"); // on the page "Other"
        // click() does not move the focus, so it is set here to leave the dialog as a user's mouse
        // click on the button would.
        Control<QPushButton>("cmdCancel")->setFocus();
        Control<QPushButton>("cmdCancel")->click();
    });
    int shownPage = -1;
    QWidget *focused = nullptr;
    // These steps leave the dialog open, and RunDialog cancels it. The values are noted here
    // because page and focus have to be read while the dialog is up.
    RunDialog([&] {
        shownPage = Tabs()->currentIndex();
        focused = Dialog().focusWidget();
    });
    // Pages count from 0, so 3 is "Other".
    QCOMPARE(shownPage, 3);
    // Not on the Cancel button that closed it: Enter means OK again.
    QCOMPARE(focused, Tabs()->tabBar());
    // The dialog outlives this test and keeps its page, so the first page is put back for the
    // tests that follow.
    RunDialog([] { Tabs()->setCurrentIndex(0); });
}

// The chain lists the object names the Tab key must reach, starting after the tab bar. Disabled
// controls are passed over, and a group of radio buttons is entered at its selected button, so the
// chain depends on the two comment modes.
void tst_frmFormatting::TabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("commentsInline");
    QTest::addColumn<int>("commentsSingle");
    QTest::addColumn<QStringList>("chain");
    const QStringList buttons = {"cmdOK", "cmdCancel", "cmdHelp"};
    QTest::newRow("Comments, both Ignore")
        << 0 << 3 << 3 << QStringList{"optCommentsInline_3", "optCommentsSingle_3"} + buttons;
    // Both column boxes are enabled here and join the chain: the in-line one comes before its
    // group's selected button, the single-line one after it.
    QTest::newRow("Comments, both at a column")
        << 0 << 1 << 0
        << QStringList{"txtCommentsInlineColumn", "optCommentsInline_1", "optCommentsSingle_0",
                       "txtCommentsSingleColumn"} +
               buttons;
    // A mode without a button is reached at its group's top button.
    QTest::newRow("Comments, no button selected")
        << 0 << 4 << 9 << QStringList{"optCommentsInline_4", "optCommentsSingle_3"} + buttons;
    QTest::newRow("Indentation") << 1 << 3 << 3
                                 << QStringList{"chkIndent",
                                                "txtIndentation",
                                                "cboIndentationSelect",
                                                "cboIndentationIf",
                                                "chkIndentationExceptionDim",
                                                "chkIndentationExceptionConst",
                                                "chkIndentationExceptionOnError",
                                                "chkIndentationExceptionPoundIf"} +
                                        buttons;
    // The two number boxes of this page are absent because they are disabled in a new project.
    QStringList lines = {"optLinesContinuation_0", "chkLinesContinuation", "chkLinesLimit"};
    for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
        lines << QStringLiteral("chkBlankLine_%1").arg(i);
    QTest::newRow("Lines & Spacing") << 2 << 3 << 3 << lines + buttons;
    QTest::newRow("Other")
        << 3 << 3 << 3
        << QStringList{"chkFixTypeDeclaration", "chkFixDeclarationGlobal", "chkFixNext",
                       "chkFixSplitDim",        "chkSplitConst",           "chkSplitStatement",
                       "chkSimpleIf",           "chkSplitLabels",          "chkRemoveLineNumbers",
                       "chkAddOptionExplicit"} +
               buttons;
    QTest::newRow("Backup") << 4 << 3 << 3
                            << QStringList{"chkBackup", "txtBackupSuffix", "txtBackupPrefix"} +
                                   buttons;
}

void tst_frmFormatting::TabOrder() {
    QFETCH(int, page);
    QFETCH(int, commentsInline);
    QFETCH(int, commentsSingle);
    QFETCH(QStringList, chain);
    // Set before the dialog opens, since they decide which radio buttons are selected and whether
    // the column boxes can take the focus.
    Options().CommentsInline(commentsInline);
    Options().CommentsSingle(commentsSingle);
    QStringList reached;
    RunDialog([&] {
        // QApplication::focusWidget() gives a widget only while a window of the program is active,
        // so the steps wait for that before using it.
        Dialog().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Dialog()));
        QTabBar *tabBar = Tabs()->tabBar();
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(page).center());
        // Gives the walk a fixed starting point, whatever the click on the tab did to the focus.
        tabBar->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), tabBar);
        // One step more than the chain is long: the extra Tab has to lead back to the tab bar.
        for (int step = 0; step < chain.size() + 1; ++step) {
            // The key goes to whichever widget has the focus at that moment, as a real key press
            // would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
    });
    // Round the chain and back to the tab bar.
    QCOMPARE(reached.mid(0, chain.size()), chain);
    // This is the object name QTabWidget gives its own tab bar. If the steps stopped early, the
    // comparison above fails first, so last() is not called on an empty list.
    QCOMPARE(reached.last(), QStringLiteral("qt_tabwidget_tabbar"));
}

// The text is typed into the box and OK is pressed. For a refused row the stored column is only a
// filler, since the test then compares the whole document and not this number.
void tst_frmFormatting::Limits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");
    QTest::newRow("indent 32") << "C"
                               << "txtIndentation"
                               << "32" << true << 32;
    QTest::newRow("indent 33") << "C"
                               << "txtIndentation"
                               << "33" << false << 0;
    // A negative number is not refused but stored as 0.
    QTest::newRow("indent -5") << "C"
                               << "txtIndentation"
                               << "-5" << true << 0;
    // Halves go to the even neighbour: 4.5 becomes 4, while 5.5 in the next row becomes 6.
    QTest::newRow("indent 4.5") << "C"
                                << "txtIndentation"
                                << "4.5" << true << 4;
    QTest::newRow("indent 5.5") << "C"
                                << "txtIndentation"
                                << "5.5" << true << 6;
    // Text that is no number is refused here, whereas the column box for in-line comments accepts
    // the same text as 0.
    QTest::newRow("indent abc") << "C"
                                << "txtIndentation"
                                << "abc" << false << 0;
    QTest::newRow("indent empty") << "C"
                                  << "txtIndentation"
                                  << "" << false << 0;
    QTest::newRow("indent 99999999999") << "C"
                                        << "txtIndentation"
                                        << "99999999999" << false << 0;
    // In German the comma is the decimal sign, so this is four and a half and is rounded to 4.
    QTest::newRow("indent 4,5 in German") << "de_DE"
                                          << "txtIndentation"
                                          << "4,5" << true << 4;
    // The point also works as a decimal sign in German: the result is 6. Read as a thousands
    // separator, it would make 65, which is above the limit of 32.
    QTest::newRow("indent 6.5 in German") << "de_DE"
                                          << "txtIndentation"
                                          << "6.5" << true << 6;
    QTest::newRow("inline column 255") << "C"
                                       << "txtCommentsInlineColumn"
                                       << "255" << true << 255;
    QTest::newRow("inline column 256") << "C"
                                       << "txtCommentsInlineColumn"
                                       << "256" << false << 0;
    QTest::newRow("inline column abc") << "C"
                                       << "txtCommentsInlineColumn"
                                       << "abc" << true << 0;
    QTest::newRow("single column -9") << "C"
                                      << "txtCommentsSingleColumn"
                                      << "-9" << true << 0;
    // Although letters count as 0 in a column box, a number too large for the box is refused and
    // not turned into 0.
    QTest::newRow("single column 99999999999") << "C"
                                               << "txtCommentsSingleColumn"
                                               << "99999999999" << false << 0;
    QTest::newRow("blank lines 99") << "C"
                                    << "txtLinesLimit"
                                    << "99" << true << 99;
    QTest::newRow("blank lines 100") << "C"
                                     << "txtLinesLimit"
                                     << "100" << false << 0;
    QTest::newRow("blank lines x") << "C"
                                   << "txtLinesLimit"
                                   << "x" << false << 0;
    // The largest 32-bit signed number is accepted; the next row, one higher, is refused.
    QTest::newRow("continuation 2147483647") << "C"
                                             << "txtLinesContinuation"
                                             << "2147483647" << true << 2147483647;
    QTest::newRow("continuation 2147483648") << "C"
                                             << "txtLinesContinuation"
                                             << "2147483648" << false << 0;
    // Typing -1 stores 0, so the -1 that stands for a cleared "Add if longer than" cannot be
    // entered by hand.
    QTest::newRow("continuation -1") << "C"
                                     << "txtLinesContinuation"
                                     << "-1" << true << 0;
}

void tst_frmFormatting::Limits() {
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    // Set before the dialog opens, so that loading, reading the typed text and the message all use
    // this locale; cleanup puts it back.
    QLocale::setDefault(QLocale(locale));
    // Every box enabled, so that the user can reach it.
    Options().CommentsInline(ciMoveToNextLine);
    // Together with the mode set above and the two switches below, this enables the boxes that are
    // disabled in a new project.
    Options().CommentsSingle(csStartAtColumn);
    Options().ContinuationAdd(true);
    Options().BlankLineLimit(true);
    TestSupport::TempDir dir;
    // Setting the options has changed the project. Saving it, which needs a name, clears Dirty, so
    // that the flag can later show whether a refused OK wrote anything.
    GetProject()->Name(dir / "limits.svk");
    GetProject()->Save();
    QVERIFY(!GetProject()->Dirty());
    const std::string before = AllOptions();

    bool stayedOpen = false;
    bool focusedAndSelected = false;
    int page = -1;
    const int result = RunDialog(
        [&] {
            Click("chkFixSplitDim"); // a change written before the number boxes
            Type(box, text);
            PressOK();
            // Read inside the steps, because RunDialog cancels a dialog that was refused and left
            // open, and the focus and page would then say nothing about the refusal.
            auto *edit = Control<QLineEdit>(box);
            focusedAndSelected = Dialog().focusWidget() == edit && edit->selectedText() == text;
            page = Tabs()->currentIndex();
        },
        &stayedOpen);

    const NumberOption &number = NumberOptionOf(box);
    if (accepted) {
        QCOMPARE(result, ModalOK);
        // Calls the getter that the table holds for this box.
        QCOMPARE((Options().*number.Read)(), stored);
        QVERIFY(Options().SplitDim());
        QVERIFY(mHooks->Texts.empty());
        return;
    }
    // The refusal itself gives no result; this is the cancel by RunDialog, which is why stayedOpen
    // is checked as well.
    QCOMPARE(result, ModalCancel);
    QVERIFY(stayedOpen);
    // The tick on chkFixSplitDim must not have been written either: one refused box keeps every
    // option as it was.
    QCOMPARE(AllOptions(), before);
    QVERIFY(!GetProject()->Dirty());
    QCOMPARE(mHooks->Texts.size(), std::size_t(1));
    const QString message = QString::fromStdString(mHooks->Texts.front());
    // The limit has to appear in the message in the form the current locale gives it.
    QVERIFY2(message.contains("from 0 to " + QLocale().toString(number.Limit)),
             qPrintable(message));
    QVERIFY(focusedAndSelected);
    QVERIFY(Tabs()->widget(page)->isAncestorOf(Control(box)));
}

// Mode 9 has no button, so none is selected. Unlike the lists, which fall back to 0, the group
// keeps such a value until the user picks a button.
void tst_frmFormatting::ModeWithoutButton() {
    Options().CommentsSingle(9);
    ChangeCounter changes(*GetProject());
    QCOMPARE(RunDialog([] {
                 for (QRadioButton *button : Dialog().findChildren<QRadioButton *>())
                     if (button->objectName().startsWith("optCommentsSingle_"))
                         QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
                 PressOK();
             }),
             ModalOK);
    QCOMPARE(changes.Count(), 0);
    // Loading reports the value that has no button, and nothing else.
    QCOMPARE(mHooks->Texts.size(), std::size_t(1));
    const QString message = QString::fromStdString(mHooks->Texts.front());
    QVERIFY2(message.contains("optCommentsSingle(9)"), qPrintable(message));

    // An edit elsewhere has the options written, and the 9 must survive that.
    RunDialog([] {
        Click("chkFixSplitDim");
        PressOK();
    });
    QCOMPARE(Options().CommentsSingle(), 9);
    QVERIFY(Options().SplitDim());

    RunDialog([] {
        Click("optCommentsSingle_1");
        PressOK();
    });
    QCOMPARE(Options().CommentsSingle(), 1);
    // One report for each opening with mode 9: the plain OK, the tick elsewhere and the click on
    // button 1, which replaced the mode only after loading. The fourth opening finds mode 1 and
    // adds none.
    QCOMPARE(mHooks->Texts.size(), std::size_t(3));
    RunDialog([] { PressOK(); });
    QCOMPARE(mHooks->Texts.size(), std::size_t(3));
}

// Covers both boxes and both kinds of slash; a backslash is refused like a forward slash.
void tst_frmFormatting::BackupNamesWithAFolderAreRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("prefix ../x/") << "txtBackupPrefix"
                                  << "../x/";
    QTest::newRow("prefix /tmp/") << "txtBackupPrefix"
                                  << "/tmp/";
    QTest::newRow("prefix ..\\x\\") << "txtBackupPrefix"
                                    << "..\\x\\";
    QTest::newRow("suffix bak/") << "txtBackupSuffix"
                                 << "bak/";
}

// A backup name with a folder in it is refused as an out-of-range number is:
// the user is told, the box gets the focus, and nothing is written.
void tst_frmFormatting::BackupNamesWithAFolderAreRefused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    const std::string before = AllOptions();
    bool stayedOpen = false;
    bool focusedAndSelected = false;
    const int result = RunDialog(
        [&] {
            // A valid change made before the refused name, so that the comparison below would
            // notice options written in part.
            Click("chkFixSplitDim");
            Type(box, text);
            PressOK();
            auto *edit = Control<QLineEdit>(box);
            focusedAndSelected = Dialog().focusWidget() == edit && edit->selectedText() == text;
        },
        &stayedOpen);
    QCOMPARE(result, ModalCancel);
    QVERIFY(stayedOpen);
    QCOMPARE(AllOptions(), before);
    QCOMPARE(mHooks->Texts.size(), std::size_t(1));
    const QString message = QString::fromStdString(mHooks->Texts.front());
    // The message has to quote the text exactly as typed, so the user can see which name is meant.
    QVERIFY2(message.contains("\"" + text + "\" was refused"), qPrintable(message));
    QVERIFY(focusedAndSelected);
}

// One of the two names is enough, and with backups off neither is needed.
void tst_frmFormatting::BackupsNeedAPrefixOrASuffix_data() {
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("refused");
    QTest::newRow("on, neither") << true << "" << true;
    QTest::newRow("on, a prefix") << true << "old_" << false;
    QTest::newRow("off, neither") << false << "" << false;
}

// Backups named as their files would take their places: OK refuses that
// with the text the format run would stop with, on the prefix box.
void tst_frmFormatting::BackupsNeedAPrefixOrASuffix() {
    QFETCH(bool, backup);
    QFETCH(QString, prefix);
    QFETCH(bool, refused);
    const std::string before = AllOptions();
    bool stayedOpen = false;
    bool prefixFocused = false;
    const int result = RunDialog(
        [&] {
            // Typed even when empty, so that whatever a new project has in the box is removed.
            Type("txtBackupPrefix", prefix);
            Type("txtBackupSuffix", "");
            // Comes after the typing, because clearing this box disables both name boxes and they
            // would then take no keys.
            if (!backup)
                Click("chkBackup");
            PressOK();
            // Noted while the dialog is still up; it matters only in the refused case.
            prefixFocused = Dialog().focusWidget() == Control<QLineEdit>("txtBackupPrefix");
        },
        &stayedOpen);
    QCOMPARE(stayedOpen, refused);
    if (!refused) {
        QCOMPARE(result, ModalOK);
        QVERIFY(mHooks->Texts.empty());
        QCOMPARE(Options().BackupSuffix(), std::string());
        QCOMPARE(Options().Backup(), backup);
        return;
    }
    QCOMPARE(AllOptions(), before);
    // Compares the whole list, so exactly one message with exactly this text is allowed.
    QCOMPARE(mHooks->Texts, std::vector<std::string>{"Backup file names cannot be the same as the "
                                                     "name of the file being backed up."});
    QVERIFY(prefixFocused);
}

// Each line goes into the [Format] section of a project document, and the option is named as in
// NumberOptions.
void tst_frmFormatting::ProjectDocumentValuesAreClampedToTheirLimits_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("stored");
    QTest::newRow("indent size") << "Indent Size=2000000000"
                                 << "IndentSize" << 32;
    QTest::newRow("inline column") << "Comments InLine Column=999999"
                                   << "CommentsInlineColumn" << 255;
    QTest::newRow("single column") << "Comments Single Column=256"
                                   << "CommentsSingleColumn" << 255;
    // Only the upper limit is applied on opening: -3 stays -3, and it is the dialog that shows it
    // as 0.
    QTest::newRow("negative indent size") << "Indent Size=-3"
                                          << "IndentSize" << -3;
    QTest::newRow("blank lines") << "Blank Line Limit Count=500"
                                 << "BlankLineLimitCount" << 99;
    // The limit of this option is 2147483647, so 2000000000 is within it and is not cut.
    QTest::newRow("continuation size kept") << "Continuation Size=2000000000"
                                            << "ContinuationSize" << 2000000000;
}

void tst_frmFormatting::ProjectDocumentValuesAreClampedToTheirLimits() {
    QFETCH(QString, line);
    QFETCH(QString, option);
    QFETCH(int, stored);
    TestSupport::TempDir dir;
    // The smallest document this test needs: an empty file list and one format line. Options
    // without a line here are not checked.
    TestSupport::WriteAll(dir / "limits.svk",
                          "[Files]\r\nCount=0\r\n[Format]\r\n" + line.toStdString() + "\r\n");
    GetProject()->OpenFile(dir / "limits.svk");
    QCOMPARE((Options().*NumberOptionOf(option).Read)(), stored);
}

// Asks for help twice, with the button and with F1, and expects the same page both times.
void tst_frmFormatting::HelpOpensTheDialogsTopic() {
    // Has to exist before the first request for help, since it records the addresses compared
    // below.
    TestSupport::RecordingLauncher launcher;
    // A help page that is there: a missing one is reported, not handed on.
    TestSupport::TempDir dir;
    // This path is shared by the whole program, so it is kept here and put back after the dialog
    // has closed.
    const std::string helpFile = ProgramErrors().HelpFile;
    ProgramErrors().HelpFile = dir / "SorvaneKelo.chm";
    TestSupport::WriteAll(Kelo::HtmlHelpPage(ProgramErrors().HelpFile), "<html></html>");
    const QUrl page = HelpPageUrl(ProgramErrors().HelpFile, 1002);
    RunDialog([] {
        Control<QPushButton>("cmdHelp")->click();
        // The window is made active before F1 is sent, so that the key reaches the dialog as it
        // would for a user.
        Dialog().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Dialog()));
        QTest::keyClick(&Dialog(), Qt::Key_F1);
    });
    // Put back before the comparison, because a failed QCOMPARE returns at once and would leave
    // the temporary path to later tests.
    ProgramErrors().HelpFile = helpFile;
    QCOMPARE(launcher.Urls, (QList<QUrl>{page, page}));

    // The page the program ships has that topic.
    const QString shipped = QStringLiteral(SORVANE_HELP_DIR "/SorvaneKelo/index.html");
    QFile file(shipped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    // The number is the topic asked for above; without an element of this id the shipped page
    // would have nothing to jump to.
    QVERIFY(html.contains("id=\"1002\""));
    QVERIFY(html.contains("id=\"1001\""));
}

void tst_frmFormatting::Screenshots() {
    // Pictures of every page for a reviewer to look at; nothing is compared.
    const QDir dir(QStringLiteral(SORVANE_SCREENSHOT_DIR));
    QVERIFY(dir.mkpath("."));
    // These modes, and the switch set below, enable boxes that would otherwise be greyed out in
    // the pictures.
    Options().CommentsInline(ciMoveToNextLine);
    Options().CommentsSingle(csStartAtColumn);
    Options().ContinuationAdd(true);
    RunDialog([&] {
        for (int page = 0; page < Tabs()->count(); ++page) {
            Tabs()->setCurrentIndex(page);
            QString name = Tabs()->tabText(page).replace("&&", "&");
            // Each run of characters that are not letters becomes one hyphen: "Lines & Spacing",
            // page 2, is saved as frmFormatting-2-Lines-Spacing.png.
            name.replace(QRegularExpression("[^A-Za-z]+"), "-");
            const QString file =
                dir.filePath(QStringLiteral("frmFormatting-%1-%2.png").arg(page).arg(name));
            QVERIFY(Dialog().grab().save(file));
        }
        // Leaves the dialog on its first page, because it remembers the last one shown.
        Tabs()->setCurrentIndex(0);
    });
}

QTEST_MAIN(tst_frmFormatting)
#include "tst_frmFormatting.moc"
