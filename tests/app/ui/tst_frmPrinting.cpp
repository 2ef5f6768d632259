/*
 * Drives the printing options dialog through its named child widgets, as a user would, and
 * compares the outcome with the print options of the current project. Each test or data row starts
 * from a new project that init() makes current, and message boxes go to a recorder instead of the
 * screen. The helpers read and write options through an in-memory INI document, so one text form
 * serves for values, table rows and whole snapshots. Edits go into the dialog's controls, move to
 * its working copies when a style is involved, and reach the project at OK. The same control table
 * is run in both directions: from dialog to project and from project to dialog.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "INI.h"
#include "Paths.h"
#include "RecordingLauncher.h"
#include "TempDir.h"
#include "mdlLibraryUI.h"
#include "print/PrintOptions.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "ui/forms/frmPrinting.h"

using namespace Sorvane;

namespace {

// Message boxes the dialog would show, answered with OK.
class RecordingUiHooks : public UiHooks {
public:
    // Returns at once, so no test waits for a click. The texts stay in call order, which lets a
    // test check how many boxes came up and how the first one began.
    int MessageBox(const std::string &text, int, const std::string &, const std::string &,
                   int) override {
        Messages.push_back(QString::fromStdString(text));
        return 1;
    }
    QStringList Messages;
};

// Init() runs before SetProject(), so whatever reads the current project finds it already set up.
std::shared_ptr<Project> NewCurrentProject() {
    auto project = std::make_shared<Project>();
    project->Init();
    SetProject(project);
    return project;
}

// Looks up the current project at each call, so it follows a later SetProject(). It needs a
// current project and is therefore for use between init() and cleanup(), which sets none.
PrintOptions &Options() { return GetProject()->PrintOptions(); }

// Everything the dialog can change, as the project document would hold it.
std::string Snapshot() {
    // The document starts empty, so equal snapshots mean that Save() wrote the same text both
    // times.
    Kelo::INI ini;
    ini.CreateNew();
    Options().Save(ini);
    return ini.SaveText();
}

// Searches all levels below the dialog, so a control is found whichever page or group box holds
// it. T has to match the real widget class, or the lookup finds nothing.
template <class T = QWidget> T *Control(QWidget &dialog, const QString &name) {
    T *control = dialog.findChild<T *>(name);
    // A missing control ends the whole run here, which is why callers use the result without a
    // null check.
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// What a control shows, in the words a user would use for it.
QString ControlText(QWidget *control) {
    // A check box reads as "1" or "0", the same text the project document holds, so table rows can
    // compare the two directly.
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked() ? "1" : "0";
    // No selection reads as an empty string. Tests that must tell this from an entry with empty
    // text look at currentIndex() instead.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex() < 0 ? QString() : combo->currentText();
    if (auto *text = qobject_cast<QLineEdit *>(control))
        return text->text();
    if (auto *list = qobject_cast<QListWidget *>(control))
        return list->currentItem() ? list->currentItem()->text() : QString();
    // Any other kind of widget also reads as an empty string, with no error.
    return {};
}

// Sets a control the way a user does: a click, a choice, typing over the text.
void SetControl(QWidget *control, const QString &value) {
    // click() toggles the box, so it is done only when the state differs; asking for "1" on a
    // ticked box leaves it alone. Unlike setChecked(), click() also emits clicked().
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        if (box->isChecked() != (value == "1"))
            box->click();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The match is exact and case-sensitive: "3" would not find "3 (triple)".
        const int index = combo->findText(value);
        if (index < 0)
            qFatal("%s has no entry %s", qPrintable(combo->objectName()), qPrintable(value));
        // This emits currentIndexChanged() if the entry differs from the present one, but not
        // activated(), which Qt keeps for choices made by the user.
        combo->setCurrentIndex(index);
    } else if (auto *text = qobject_cast<QLineEdit *>(control)) {
        // With everything selected, the first key typed replaces the old text, and the box passes
        // through each partial text on the way.
        text->selectAll();
        // Typing an empty string sends no key at all, so clearing the box needs a Delete of its
        // own.
        if (value.isEmpty())
            QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, value);
    } else if (auto *list = qobject_cast<QListWidget *>(control)) {
        // Choosing a style changes which font the controls on the Fonts page show, so it has to
        // come before an edit of that style.
        const auto found = list->findItems(value, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("no style %s", qPrintable(value));
        list->setCurrentItem(found.front());
    }
}

// One option or style value as the project document holds it: section
// "Print", or the style's name followed by " Font".
std::string Section(const QString &style) {
    // "Normal" gives "Normal Font", and the empty style gives "Print".
    return style.isEmpty() ? std::string("Print") : style.toStdString() + " Font";
}

// Saves all options to a scratch document and reads one key back, so the value comes in the form
// the project file would hold. A missing key gives "?", which sets it apart from an empty value.
QString ModelValue(const QString &style, const QString &key) {
    Kelo::INI ini;
    ini.CreateNew();
    Options().Save(ini);
    return QString::fromStdString(ini.ReadString(Section(style), key.toStdString(), "?"));
}

// Load() gets a document with this one key in it, so for the others it sees missing keys.
void SetModelValue(const QString &style, const QString &key, const QString &value) {
    Kelo::INI ini;
    ini.CreateNew();
    ini.WriteString(Section(style), key.toStdString(), value.toStdString());
    Options().Load(ini);
}

// Every control with a value it can take, the key that holds it in the
// project document, and the style it is tried on ("" for the page and
// layout options). "*" stands for an installed font family.
struct ControlRow {
    const char *Tag;
    const char *Control;
    const char *Style;
    // Shown is the text as ControlText() returns it and Value the text under Key in the document.
    // For line numbering, "Module" in the box is "2" in the document.
    const char *Shown;
    const char *Key;
    const char *Value;
};
// Each value has to differ from that of a new project, because the test of edits checks this
// first. Colours are decimal with red in the lowest byte: 128 is red 128 alone, "Dark Red", and
// 65535 is red 255 plus green 255 times 256, "Yellow".
const ControlRow ControlRows[] = {
    {"keep together", "chkKeepProceduresTogether", "", "0", "Keep Procedures Together", "0"},
    {"format", "chkFormat", "", "1", "Format", "1"},
    {"line spacing 1.5", "cboLineSpacing", "", "1.5", "Line Spacing", "1.5"},
    {"line spacing 3", "cboLineSpacing", "", "3 (triple)", "Line Spacing", "3"},
    {"line numbering", "cboLineNumbering", "", "Module", "Line Numbering", "2"},
    {"procedure separator", "cboProcedureSeparator", "", "Page", "Procedure Separator", "2"},
    {"height", "txtPaperHeight", "", "14", "Paper Height", "14"},
    {"width", "txtPaperWidth", "", "8.25", "Paper Width", "8.25"},
    {"top", "txtMarginTop", "", "1", "Margin Top", "1"},
    {"bottom", "txtMarginBottom", "", "0.75", "Margin Bottom", "0.75"},
    {"left", "txtMarginLeft", "", "1.25", "Margin Left", "1.25"},
    {"right", "txtMarginRight", "", "0.3", "Margin Right", "0.3"},
    {"name", "cboFont", "Normal", "*", "Name", "*"},
    {"size", "txtSize", "Literals", "12.5", "Size", "12.5"},
    {"color", "icboColor", "Normal", "Dark Red", "Color", "128"},
    {"back color", "icboBackColor", "Footers", "Yellow", "Back Color", "65535"},
    {"underline", "cboUnderline", "Normal", "Dot Dash", "Underline", "7"},
    {"bold", "chkBold", "Normal", "1", "Bold", "1"},
    {"not bold", "chkBold", "Headers Top", "0", "Bold", "0"},
    {"italic", "chkItalic", "Normal", "1", "Italic", "1"},
    {"strikethrough", "chkStrikethrough", "Procedure", "1", "Strikethrough", "1"},
    {"small caps", "chkSmallCaps", "Normal", "1", "Small Caps", "1"},
    {"all caps", "chkAllCaps", "Normal", "1", "All Caps", "1"},
    {"shadow", "chkShadow", "Normal", "1", "Shadow", "1"},
    {"outline", "chkOutline", "Comments", "1", "Outline", "1"},
    {"emboss", "chkEmboss", "Normal", "1", "Emboss", "1"},
    {"engrave", "chkEngrave", "Headers Bottom", "1", "Engrave", "1"},
};

// A row of the table as text, "*" made an installed family.
struct ControlCase {
    // The tests unpack this with structured bindings, which go by position, so the order of the
    // members must match the names there.
    QString Control, Style, Shown, Key, Value;
};

// Gives nothing when the row needs a font family and no suitable one is installed; the tests then
// skip the row. The index must lie within ControlRows.
std::optional<ControlCase> ControlCaseAt(int index) {
    const ControlRow &row = ControlRows[index];
    ControlCase c{row.Control, row.Style, row.Shown, row.Key, row.Value};
    if (c.Shown != "*")
        return c;
    // Sorting makes the choice the same on each run with the same set of installed fonts.
    QStringList names = GetFontNames();
    names.sort(Qt::CaseInsensitive);
    for (const QString &name : names) {
        // A new project already stores Courier New for "Normal", so picking that family would not
        // be a change.
        if (name.compare("Courier New", Qt::CaseInsensitive) != 0) {
            c.Shown = c.Value = name;
            return c;
        }
    }
    return std::nullopt;
}

// Restores the default locale when a test is done with another one.
class ScopedLocale {
public:
    // mOld is initialised before this body runs, so it holds the earlier default and not the new
    // locale.
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(mOld); }
    // A copy would restore the default a second time, possibly after another locale had been set.
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    // A default-constructed QLocale takes on the default locale in force at that moment.
    QLocale mOld;
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name, and init() and cleanup() surround each row.
class tst_frmPrinting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void LooksAsDesigned();
    void SwatchesFollowTheColourTable();
    void ControlEditsReachTheProjectOnOK_data();
    void ControlEditsReachTheProjectOnOK();
    void ControlsShowTheProject_data();
    void ControlsShowTheProject();
    void OkWithoutEditsWritesNothing();
    void OkAfterAnyEditMarksTheProjectChanged();
    void ClosingWithoutOkDiscardsEveryEdit_data();
    void ClosingWithoutOkDiscardsEveryEdit();
    void ReopensOnTheLastPageWithCommentsSelected();
    void SizeBoxEditsAsTheUserTypes();
    void EffectsShowTheirExclusionsAtOnce();
    void EditsOfTwoStylesBothReachTheProject();
    void FamilyNotInstalledIsKept();
    void ValuesWithoutAnEntry();
    void BoundsAtOk_data();
    void BoundsAtOk();
    void NumbersFollowTheUserLocale();
    void ShowModalReturnsOne_data();
    void ShowModalReturnsOne();
    void TabStaysOnTheShowingPage();
    void HelpOpensTheDialogsTopic();
    void Screenshots();

private:
    // Declared outside the slots so that Qt Test doesn't run it as a test.
    void ControlTable();

    TestSupport::IsolatedSettings mSettings;
    // Shared by all tests of the run, so file names in it should differ between tests.
    TestSupport::TempDir mDir;
    // Registered by address in init() and taken out in cleanup(), so it must live longer than any
    // single test.
    RecordingUiHooks mHooks;
};

// The recorder outlives a test, so its messages are cleared here; otherwise one test's box would
// count in the next.
void tst_frmPrinting::init() {
    mHooks.Messages.clear();
    SetUiHooks(&mHooks);
    NewCurrentProject();
}

// Runs after a failed test too. The dialogs are local variables of the tests, so they are
// destroyed before the project is released here.
void tst_frmPrinting::cleanup() {
    SetUiHooks(nullptr);
    SetProject(nullptr);
}

void tst_frmPrinting::LooksAsDesigned() {
    frmPrinting dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Printing Options"));
    QVERIFY(
        !(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes mean that the user can't resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    auto *tabs = Control<QTabWidget>(dialog, "tabs");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("General"));
    QCOMPARE(tabs->tabText(1), QString("Paper"));
    QCOMPARE(tabs->tabText(2), QString("Fonts"));
    QCOMPARE(tabs->currentIndex(), 0);

    // The buttons stand in one column to the right of the pages.
    auto *ok = Control<QPushButton>(dialog, "cmdOK");
    auto *cancel = Control<QPushButton>(dialog, "cmdCancel");
    auto *help = Control<QPushButton>(dialog, "cmdHelp");
    QCOMPARE(ok->text(), QString("&OK"));
    QCOMPARE(cancel->text(), QString("&Cancel"));
    QCOMPARE(help->text(), QString("&Help"));
    QVERIFY(ok->isDefault());
    QVERIFY(ok->x() > tabs->geometry().right());
    QCOMPARE(cancel->x(), ok->x());
    QVERIFY(ok->y() < cancel->y() && cancel->y() < help->y());

    QCOMPARE(Control<QGroupBox>(dialog, "fraPaperSize")->title(), QString("Size"));
    QCOMPARE(Control<QGroupBox>(dialog, "fraPaperMargins")->title(), QString("Margins"));
    const auto labels = dialog.findChildren<QLabel *>();
    // The label is looked up by its text, so this check doesn't depend on its object name.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text() == "All measurements are in inches.";
    }));

    auto *styles = Control<QListWidget>(dialog, "lstFonts");
    QStringList shown;
    for (int row = 0; row < styles->count(); ++row)
        shown << styles->item(row)->text();
    QCOMPARE(shown, QStringList({"Comments", "Footers", "Headers Bottom", "Headers Top", "Literals",
                                 "Normal", "Procedure"}));
    // "Comments" is selected from the start, and the font checks below rely on it.
    QCOMPARE(ControlText(styles), QString("Comments"));

    // The installed families, and the stored family of "Comments", which
    // is not installed, with its stand-in.
    auto *families = Control<QComboBox>(dialog, "cboFont");
    QCOMPARE(families->count(), GetFontNames().size() + 1);
    QCOMPARE(families->currentText(), QString("Courier New \u2192 Liberation Mono"));
    for (int i = 1; i < families->count(); ++i)
        QVERIFY(families->itemText(i - 1).compare(families->itemText(i), Qt::CaseInsensitive) <= 0);

    auto *underline = Control<QComboBox>(dialog, "cboUnderline");
    QCOMPARE(underline->count(), 10);
    QCOMPARE(underline->itemText(9), QString("Wave"));
    // The data of an entry is the value stored in the project, which need not be its position in
    // every list; here both are 9.
    QCOMPARE(underline->itemData(9).toInt(), 9);
}

void tst_frmPrinting::SwatchesFollowTheColourTable() {
    // Listed in the order of the entries. A value is red plus green times 256 plus blue times
    // 65536: 8388608 is blue 128 alone, and 33924 is red 132 plus green 132 times 256.
    const std::vector<std::pair<int, QString>> table = {
        {0, "Black"},           {8388608, "Dark Blue"}, {32768, "Dark Green"},
        {8421376, "Dark Cyan"}, {128, "Dark Red"},      {8388736, "Dark Magenta"},
        {33924, "Dark Yellow"}, {12632256, "Gray"},     {8421504, "Dark Gray"},
        {16711680, "Blue"},     {65280, "Green"},       {16776960, "Cyan"},
        {255, "Red"},           {16711935, "Magenta"},  {65535, "Yellow"},
        {16777215, "White"},
    };
    frmPrinting dialog;
    dialog.show();
    for (const char *name : {"icboColor", "icboBackColor"}) {
        auto *combo = Control<QComboBox>(dialog, name);
        QCOMPARE(combo->iconSize(), QSize(30, 7));
        // Checked before the loop because a failed QCOMPARE leaves the function, so the index into
        // the table below stays in range.
        QCOMPARE(combo->count(), int(table.size()));
        for (int i = 0; i < combo->count(); ++i) {
            const auto &[value, text] = table[std::size_t(i)];
            QCOMPARE(combo->itemText(i), text);
            // The data is text, the letter C followed by the decimal value, such as "C128" for
            // dark red.
            QCOMPARE(combo->itemData(i).toString(), QString("C%1").arg(value));
            const QImage swatch = combo->itemIcon(i).pixmap(QSize(30, 7)).toImage();
            QCOMPARE(swatch.size(), QSize(30, 7));
            // Takes the bytes apart from the lowest up. For 16711935, red is 255, green 0 and blue
            // 255, which is magenta.
            const QColor expected(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
            // The first and last pixels, in opposite corners, show that the colour reaches the
            // edges without a border.
            QCOMPARE(swatch.pixelColor(0, 0), expected);
            QCOMPARE(swatch.pixelColor(29, 6), expected);
        }
    }
}

// The rows carry an index and not the values, since a "*" row has to be resolved against the
// installed fonts when the test runs.
void tst_frmPrinting::ControlTable() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(ControlRows)); ++i)
        QTest::newRow(ControlRows[i].Tag) << i;
}

void tst_frmPrinting::ControlEditsReachTheProjectOnOK_data() { ControlTable(); }

void tst_frmPrinting::ControlEditsReachTheProjectOnOK() {
    QFETCH(int, row);
    const std::optional<ControlCase> c = ControlCaseAt(row);
    if (!c)
        QSKIP("no font family installed");
    const auto &[control, style, shown, property, value] = *c;
    const QString before = ModelValue(style, property);
    // If the project held the value already, the final comparison would pass even if the dialog
    // wrote nothing.
    QVERIFY(before != value);

    frmPrinting dialog;
    dialog.show();
    auto *styles = Control<QListWidget>(dialog, "lstFonts");
    QWidget *edited = Control(dialog, control);
    // The font controls are shared by all styles and show the selected one, so the style is chosen
    // before the edit.
    if (!style.isEmpty())
        SetControl(styles, style);
    SetControl(edited, shown);

    // Selecting the present style again would change nothing, so the test goes by way of another:
    // "Procedure", or "Normal" for the strikethrough row, which is about "Procedure" itself.
    if (!style.isEmpty()) {
        // The working copy holds the edit at once; the project only at OK.
        SetControl(styles, style == "Procedure" ? "Normal" : "Procedure");
        SetControl(styles, style);
        QCOMPARE(ControlText(edited), shown);
        // Switching styles moves the edit no further than the dialog; the project still has its
        // old value.
        QCOMPARE(ModelValue(style, property), before);
    }
    Control<QPushButton>(dialog, "cmdOK")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ModelValue(style, property), value);
    QVERIFY(mHooks.Messages.isEmpty());
}

void tst_frmPrinting::ControlsShowTheProject_data() { ControlTable(); }

void tst_frmPrinting::ControlsShowTheProject() {
    QFETCH(int, row);
    const std::optional<ControlCase> c = ControlCaseAt(row);
    if (!c)
        QSKIP("no font family installed");
    const auto &[control, style, shown, property, value] = *c;
    // Stored before the dialog is shown, so the controls have to take it from the project and not
    // from an edit.
    SetModelValue(style, property, value);

    frmPrinting dialog;
    dialog.show();
    if (!style.isEmpty())
        SetControl(Control(dialog, "lstFonts"), style);
    QCOMPARE(ControlText(Control(dialog, control)), shown);
}

void tst_frmPrinting::OkWithoutEditsWritesNothing() {
    const std::string before = Snapshot();
    // Counts change notifications. Together with Dirty() and the snapshot this covers a write that
    // leaves the same values but still announces a change.
    int changes = 0;
    GetProject()->AddOnChanged([&] { ++changes; });

    frmPrinting dialog;
    dialog.show();
    // Looking around is no edit.
    SetControl(Control(dialog, "lstFonts"), "Normal");
    Control<QTabWidget>(dialog, "tabs")->setCurrentIndex(2);
    Control<QTabWidget>(dialog, "tabs")->setCurrentIndex(1);
    Control<QPushButton>(dialog, "cmdOK")->click();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(changes, 0);
    QVERIFY(!GetProject()->Dirty());
    QCOMPARE(Snapshot(), before);
}

void tst_frmPrinting::OkAfterAnyEditMarksTheProjectChanged() {
    const std::string before = Snapshot();
    frmPrinting dialog;
    dialog.show();
    auto *format = Control<QCheckBox>(dialog, "chkFormat");
    // Two clicks bring the box back to where it was. The options end up the same, yet the project
    // counts as changed: what matters is that an edit took place, not whether a difference
    // remains.
    format->click();
    format->click();
    Control<QPushButton>(dialog, "cmdOK")->click();

    QCOMPARE(Snapshot(), before);
    QVERIFY(GetProject()->Dirty());
}

void tst_frmPrinting::ClosingWithoutOkDiscardsEveryEdit_data() {
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

// Edits all three pages and two styles first, so that a value written too early from any of them
// would show in the snapshot.
void tst_frmPrinting::ClosingWithoutOkDiscardsEveryEdit() {
    QFETCH(QString, closeWith);
    const std::string before = Snapshot();
    frmPrinting dialog;
    dialog.show();
    auto *styles = Control(dialog, "lstFonts");
    SetControl(Control(dialog, "chkFormat"), "1");
    SetControl(Control(dialog, "cboLineSpacing"), "2 (double)");
    SetControl(Control(dialog, "txtPaperWidth"), "7");
    SetControl(Control(dialog, "txtMarginTop"), "1");
    SetControl(styles, "Normal");
    SetControl(Control(dialog, "chkBold"), "1");
    SetControl(styles, "Comments");
    SetControl(Control(dialog, "txtSize"), "14");
    SetControl(Control(dialog, "icboColor"), "Blue");

    if (closeWith == "cancel")
        Control<QPushButton>(dialog, "cmdCancel")->click();
    else if (closeWith == "escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Snapshot(), before);
    QVERIFY(!GetProject()->Dirty());

    // The working copies went with the edits.
    dialog.show();
    // The same dialog object is shown again, so old edits would still be visible if showing it
    // didn't refill the controls from the project. Bold is off and the width 8.5, as in a new
    // project.
    SetControl(styles, "Normal");
    QCOMPARE(ControlText(Control(dialog, "chkBold")), QString("0"));
    QCOMPARE(ControlText(Control(dialog, "txtPaperWidth")), QString("8.5"));
}

// The page outlives a close by Cancel or by OK, while the selected style goes back to "Comments".
// One dialog object is shown three times, as the page is remembered between showings.
void tst_frmPrinting::ReopensOnTheLastPageWithCommentsSelected() {
    frmPrinting dialog;
    auto *tabs = Control<QTabWidget>(dialog, "tabs");
    auto *styles = Control(dialog, "lstFonts");
    dialog.show();
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(2);
    SetControl(styles, "Normal");
    Control<QPushButton>(dialog, "cmdCancel")->click();

    dialog.show();
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(ControlText(styles), QString("Comments"));
    // Italic and dark green belong to "Comments". They show that the font controls were reloaded
    // along with the list and don't still show "Normal".
    QCOMPARE(ControlText(Control(dialog, "chkItalic")), QString("1"));
    QCOMPARE(ControlText(Control(dialog, "icboColor")), QString("Dark Green"));
    tabs->setCurrentIndex(1);
    Control<QPushButton>(dialog, "cmdOK")->click();

    dialog.show();
    QCOMPARE(tabs->currentIndex(), 1);
}

void tst_frmPrinting::SizeBoxEditsAsTheUserTypes() {
    frmPrinting dialog;
    dialog.show();
    auto *styles = Control(dialog, "lstFonts");
    auto *size = Control<QLineEdit>(dialog, "txtSize");
    // What the working copy holds: the box shows it again after a round trip.
    const auto held = [&] {
        SetControl(styles, "Procedure");
        SetControl(styles, "Normal");
        return size->text();
    };
    SetControl(styles, "Normal");
    size->selectAll();
    QTest::keyClick(size, Qt::Key_Delete);
    // An empty box is no size, so the working copy keeps the 10 it had.
    QCOMPARE(held(), QString("10"));
    size->selectAll();
    QTest::keyClicks(size, "1");
    QCOMPARE(held(), QString("1"));
    // held() has just put "1" back with the cursor at its end, so typing "2" gives "12".
    QTest::keyClicks(size, "2");
    QCOMPARE(held(), QString("12"));
    QTest::keyClick(size, Qt::Key_Backspace);
    // The first Backspace leaves "1", which is taken as a size; the second leaves nothing, which
    // isn't. The working copy therefore ends at 1, not at 12.
    QTest::keyClick(size, Qt::Key_Backspace);
    QCOMPARE(size->text(), QString());
    QCOMPARE(held(), QString("1"));
    // "0.5" passes through "0" and "0.", which are no sizes.
    size->selectAll();
    QTest::keyClicks(size, "0");
    // Zero is refused, so the 1 from before comes back.
    QCOMPARE(held(), QString("1"));
    size->selectAll();
    QTest::keyClicks(size, "0.5");
    QCOMPARE(held(), QString("0.5"));

    Control<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(Options().NormalFont().Size(), 0.5);
}

void tst_frmPrinting::EffectsShowTheirExclusionsAtOnce() {
    frmPrinting dialog;
    dialog.show();
    SetControl(Control(dialog, "lstFonts"), "Normal");
    // Lists the ticked boxes in the order given here, whatever the order of the clicks, so the
    // results can be compared as plain text.
    const auto ticked = [&] {
        QStringList names;
        for (const char *name :
             {"chkSmallCaps", "chkAllCaps", "chkShadow", "chkOutline", "chkEmboss", "chkEngrave"})
            if (Control<QCheckBox>(dialog, name)->isChecked())
                names << name;
        return names.join(' ');
    };
    const auto click = [&](const char *name) { Control<QCheckBox>(dialog, name)->click(); };

    click("chkSmallCaps");
    click("chkAllCaps");
    // Small caps and all caps exclude each other, and the later click wins.
    QCOMPARE(ticked(), QString("chkAllCaps"));
    click("chkSmallCaps");
    QCOMPARE(ticked(), QString("chkSmallCaps"));
    click("chkShadow");
    click("chkOutline");
    click("chkEngrave");
    // Ticking engrave clears both shadow and outline, while small caps stays, as it belongs to the
    // other group.
    QCOMPARE(ticked(), QString("chkSmallCaps chkEngrave"));
    click("chkShadow");
    click("chkOutline");
    click("chkEmboss");
    QCOMPARE(ticked(), QString("chkSmallCaps chkEmboss"));
    click("chkEngrave");
    // Emboss and engrave exclude each other as well.
    QCOMPARE(ticked(), QString("chkSmallCaps chkEngrave"));

    Control<QPushButton>(dialog, "cmdOK")->click();
    const FontOptions &normal = Options().NormalFont();
    // The project must hold the same set as the boxes, so clearing a box on screen also has to
    // clear the stored effect.
    QVERIFY(normal.Smallcaps() && normal.Engrave());
    QVERIFY(!normal.AllCaps() && !normal.Shadow() && !normal.Outline() && !normal.Emboss());
}

void tst_frmPrinting::EditsOfTwoStylesBothReachTheProject() {
    frmPrinting dialog;
    dialog.show();
    auto *styles = Control(dialog, "lstFonts");
    SetControl(styles, "Normal");
    SetControl(Control(dialog, "chkBold"), "1");
    SetControl(styles, "Headers Top");
    SetControl(Control(dialog, "txtSize"), "18");
    SetControl(styles, "Normal");
    // The bold edit has to survive the visit to "Headers Top", which shows that each style keeps a
    // working copy of its own.
    QCOMPARE(ControlText(Control(dialog, "chkBold")), QString("1"));
    SetControl(styles, "Headers Top");
    QCOMPARE(ControlText(Control(dialog, "txtSize")), QString("18"));
    Control<QPushButton>(dialog, "cmdOK")->click();

    QVERIFY(Options().NormalFont().Bold());
    QCOMPARE(Options().HeadersTopFont().Size(), 18.0);
    // Changing the size leaves the family of that style alone.
    QCOMPARE(Options().HeadersTopFont().Name(), std::string("Arial"));
}

void tst_frmPrinting::FamilyNotInstalledIsKept() {
    // Neither default family is installed here: each style shows its stored
    // family with the installed one that prints in its place.
    const std::pair<QString, QString> shown[] = {
        {"Normal", "Courier New \u2192 Liberation Mono"},
        {"Headers Top", "Arial \u2192 Liberation Sans"},
        {"Literals", "Courier New \u2192 Liberation Mono"},
        {"Footers", "Arial \u2192 Liberation Sans"},
    };
    // Set before the dialog is shown, so the dialog meets a family for which no substitute is
    // known from the table above.
    Options().ProcedureFont().Name("No Such Family Anywhere");
    frmPrinting dialog;
    dialog.show();
    auto *families = Control<QComboBox>(dialog, "cboFont");
    for (const auto &[style, text] : shown) {
        SetControl(Control(dialog, "lstFonts"), style);
        QCOMPARE(families->currentText(), text);
        // The first entry with this text is the current one, so no equal entry stands before it.
        QCOMPARE(families->findText(text), families->currentIndex());
    }
    SetControl(Control(dialog, "lstFonts"), "Procedure");
    // Asks the same lookup for the expected substitute, because which family it is depends on the
    // machine.
    const QString fallback = InstalledFamilyFor("No Such Family Anywhere");
    QVERIFY(GetFontNames().contains(fallback));
    QCOMPARE(families->currentText(), "No Such Family Anywhere \u2192 " + fallback);
    QCOMPARE(families->findText("Courier New \u2192 Liberation Mono"), -1);

    // Choosing another family and then the stand-in again keeps the stored
    // name, never the text of the entry.
    SetControl(Control(dialog, "lstFonts"), "Normal");
    SetControl(families, "Liberation Serif");
    SetControl(families, "Courier New \u2192 Liberation Mono");
    SetControl(Control(dialog, "chkItalic"), "1");
    Control<QPushButton>(dialog, "cmdOK")->click();
    // The project gets the plain stored name. Had the entry's text been written, the arrow and the
    // substitute would be part of the family name.
    QCOMPARE(Options().NormalFont().Name(), std::string("Courier New"));
    QVERIFY(Options().NormalFont().Italic());
    QCOMPARE(Options().ProcedureFont().Name(), std::string("No Such Family Anywhere"));
}

void tst_frmPrinting::ValuesWithoutAnEntry() {
    // A project document edited by hand.
    const std::string path = mDir / "edited.svk";
    TestSupport::WriteAll(path, "[Main]\r\nName=Sorvane\r\n[Files]\r\nCount=0\r\n"
                                "[Print]\r\nLine Numbering=7\r\n"
                                "[Comments Font]\r\nUnderline=12\r\nColor=1193046\r\n"
                                "Italic=1\r\nSize=9\r\n");
    GetProject()->OpenFile(path);
    // Loading keeps the 12 as it is, so the dialog really does meet a value its list has no entry
    // for.
    QCOMPARE(Options().CommentsFont().Underline(), 12);

    frmPrinting dialog;
    dialog.show();
    QCOMPARE(ControlText(Control(dialog, "lstFonts")), QString("Comments"));
    // A list without a matching entry shows no selection. The colour box behaves differently:
    // 1193046 isn't in the colour table, and it shows "Black".
    QCOMPARE(Control<QComboBox>(dialog, "cboUnderline")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(dialog, "cboLineNumbering")->currentIndex(), -1);
    QCOMPARE(ControlText(Control(dialog, "icboColor")), QString("Black"));
    QCOMPARE(ControlText(Control(dialog, "icboBackColor")), QString("White"));
    QCOMPARE(ControlText(Control(dialog, "txtSize")), QString("9"));
    QCOMPARE(ControlText(Control(dialog, "chkItalic")), QString("1"));
    QVERIFY(mHooks.Messages.isEmpty());

    // Still editing live after that.
    SetControl(Control(dialog, "txtSize"), "11");
    Control<QPushButton>(dialog, "cmdOK")->click();
    QVERIFY(mHooks.Messages.isEmpty());
    // An underline that the user didn't touch keeps its 12, although the size of the same style
    // was edited.
    QCOMPARE(Options().CommentsFont().Underline(), 12);
    QCOMPARE(Options().CommentsFont().Size(), 11.0);
    // Line numbering had no selection, and OK stores 0 for it.
    QCOMPARE(Options().LineNumbering(), 0);
}

// Texts pasted into boxes, and either the box whose value OK refuses or the
// value a key of the project document holds after OK.
struct BoundsRow {
    // Controls and Texts run in parallel and need the same length. An empty RefusedBox means that
    // OK accepts the texts, and Key and Value then say what is stored; otherwise those two stay
    // empty.
    const char *Tag;
    QStringList Controls;
    QStringList Texts;
    const char *Style;
    const char *RefusedBox;
    const char *Key;
    const char *Value;
};
// The largest paper side is 22.75 and the largest size 999, both included; a size or paper side of
// 0 is refused, a margin of 0 is not. Margins must leave some paper: on the default width of 8.5,
// 4.25 and 4.25 leave nothing and are refused, while 4 and 4.25 leave 0.25 and pass. The heights
// are checked against the new height, so 3 and 3 fail on 6.
const BoundsRow BoundsRows[] = {
    {"width 22.75", {"txtPaperWidth"}, {"22.75"}, "", "", "Paper Width", "22.75"},
    {"width 22.76", {"txtPaperWidth"}, {"22.76"}, "", "txtPaperWidth", "", ""},
    {"width 0", {"txtPaperWidth"}, {"0"}, "", "txtPaperWidth", "", ""},
    {"width -1", {"txtPaperWidth"}, {"-1"}, "", "txtPaperWidth", "", ""},
    {"width abc", {"txtPaperWidth"}, {"abc"}, "", "txtPaperWidth", "", ""},
    {"height empty", {"txtPaperHeight"}, {""}, "", "txtPaperHeight", "", ""},
    {"left abc", {"txtMarginLeft"}, {"abc"}, "", "txtMarginLeft", "", ""},
    {"height 22.76", {"txtPaperHeight"}, {"22.76"}, "", "txtPaperHeight", "", ""},
    {"top 0", {"txtMarginTop"}, {"0"}, "", "", "Margin Top", "0"},
    {"bottom -1", {"txtMarginBottom"}, {"-1"}, "", "txtMarginBottom", "", ""},
    {"left and right fill the width",
     {"txtMarginLeft", "txtMarginRight"},
     {"4.25", "4.25"},
     "",
     "txtMarginLeft",
     "",
     ""},
    {"right takes the width",
     {"txtMarginLeft", "txtMarginRight"},
     {"0", "8.5"},
     "",
     "txtMarginRight",
     "",
     ""},
    {"left and right just inside",
     {"txtMarginLeft", "txtMarginRight"},
     {"4", "4.25"},
     "",
     "",
     "Margin Right",
     "4.25"},
    {"top and bottom fill a new height",
     {"txtPaperHeight", "txtMarginTop", "txtMarginBottom"},
     {"6", "3", "3"},
     "",
     "txtMarginTop",
     "",
     ""},
    {"size 0", {"txtSize"}, {"0"}, "Normal", "txtSize", "", ""},
    {"size 999", {"txtSize"}, {"999"}, "Normal", "", "Size", "999"},
    {"size 1000", {"txtSize"}, {"1000"}, "Normal", "txtSize", "", ""},
    {"size abc", {"txtSize"}, {"abc"}, "Normal", "txtSize", "", ""},
};

void tst_frmPrinting::BoundsAtOk_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(BoundsRows)); ++i)
        QTest::newRow(BoundsRows[i].Tag) << i;
}

void tst_frmPrinting::BoundsAtOk() {
    QFETCH(int, row);
    const BoundsRow &r = BoundsRows[row];
    // The table is static, so references to its lists stay valid throughout the test.
    const QStringList &controls = r.Controls, &texts = r.Texts;
    const QString style = r.Style, refusedBox = r.RefusedBox, property = r.Key, value = r.Value;
    const std::string before = Snapshot();

    frmPrinting dialog;
    dialog.show();
    auto *tabs = Control<QTabWidget>(dialog, "tabs");
    if (!style.isEmpty())
        SetControl(Control(dialog, "lstFonts"), style);
    // Pasted whole, so the size box meets each value at once.
    for (int i = 0; i < controls.size(); ++i)
        Control<QLineEdit>(dialog, controls[i])->setText(texts[i]);
    // Brings the Fonts page to the front, so that for a paper box the dialog has to change the
    // page itself to show what it refused.
    tabs->setCurrentIndex(2);
    Control<QPushButton>(dialog, "cmdOK")->click();

    if (refusedBox.isEmpty()) {
        QVERIFY(mHooks.Messages.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ModelValue(style, property), value);
        return;
    }
    // One refusal gives one message, even in the rows where several boxes hold new texts.
    QCOMPARE(mHooks.Messages.size(), 1);
    // Box and label share a name apart from the prefix: "txtPaperWidth" leads to "lblPaperWidth".
    // The message must open with that label's text in quotes.
    const QString caption =
        Control<QLabel>(dialog, QString(refusedBox).replace("txt", "lbl"))->text();
    QVERIFY2(mHooks.Messages.front().startsWith('"' + caption + '"'),
             qPrintable(mHooks.Messages.front()));
    QVERIFY(dialog.isVisible());
    // The refused box must be on the page in front, or the user couldn't see where the focus went.
    QVERIFY(tabs->currentWidget()->isAncestorOf(Control(dialog, refusedBox)));
    QCOMPARE(dialog.focusWidget(), Control(dialog, refusedBox));
    // A refusal writes nothing at all, not even the values that were acceptable.
    QCOMPARE(Snapshot(), before);
    QVERIFY(!GetProject()->Dirty());
}

void tst_frmPrinting::NumbersFollowTheUserLocale() {
    // Set before the dialog is built, so its numbers are formatted with a decimal comma. As a
    // local declared first, it is destroyed last and outlives the dialog.
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    frmPrinting dialog;
    dialog.show();
    QCOMPARE(ControlText(Control(dialog, "txtMarginLeft")), QString("0,5"));
    QCOMPARE(ControlText(Control(dialog, "txtPaperWidth")), QString("8,5"));
    SetControl(Control(dialog, "txtMarginLeft"), "0,25");
    // A decimal point is accepted beside the comma of the locale; read as a thousands separator,
    // "0.25" wouldn't give the 0.25 checked below.
    SetControl(Control(dialog, "txtMarginRight"), "0.25");
    SetControl(Control(dialog, "lstFonts"), "Normal");
    SetControl(Control(dialog, "txtSize"), "10,5");
    Control<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(Options().MarginLeft(), 0.25);
    QCOMPARE(Options().MarginRight(), 0.25);
    QCOMPARE(Options().NormalFont().Size(), 10.5);
}

void tst_frmPrinting::ShowModalReturnsOne_data() {
    QTest::addColumn<QString>("closeWith");
    // Says whether the edit should be in the project afterwards. The return value can't tell,
    // because it is 1 in every row.
    QTest::addColumn<bool>("written");
    QTest::newRow("OK") << "cmdOK" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Cancel") << "cmdCancel" << false;
}

void tst_frmPrinting::ShowModalReturnsOne() {
    QFETCH(QString, closeWith);
    QFETCH(bool, written);
    QWidget owner;
    owner.setGeometry(40, 30, 720, 540);
    owner.show();
    // The owner needs its real place on screen before the dialog is centred on it.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    frmPrinting dialog;
    QPoint centre;
    // ShowModal() doesn't return until the dialog closes, so the steps are queued first and run
    // from its event loop. Without them the call would wait forever.
    QTimer::singleShot(0, &dialog, [&] {
        // Taken while the dialog is on screen, and compared with the owner after it has closed.
        centre = dialog.geometry().center();
        SetControl(Control(dialog, "chkFormat"), "1");
        // Return in a text box presses the default button, which is OK.
        if (closeWith == "enter")
            QTest::keyClick(Control(dialog, "txtPaperWidth"), Qt::Key_Return);
        else
            Control<QPushButton>(dialog, closeWith)->click();
    });
    QCOMPARE(ShowModal(dialog, &owner), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Options().Format(), written);
    // Centred on the owner.
    QVERIFY((centre - owner.geometry().center()).manhattanLength() <= 2);
}

void tst_frmPrinting::TabStaysOnTheShowingPage() {
    frmPrinting dialog;
    dialog.show();
    dialog.activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, and the key
    // presses below are sent to that widget.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *tabs = Control<QTabWidget>(dialog, "tabs");
    const QStringList buttons{"cmdOK", "cmdCancel", "cmdHelp"};
    // The order within each list is the expected tab order, so a control moved in that order has
    // to move here too.
    const QStringList pages[] = {
        QStringList{"chkKeepProceduresTogether", "chkFormat", "cboLineSpacing", "cboLineNumbering",
                    "cboProcedureSeparator"},
        QStringList{"txtPaperHeight", "txtPaperWidth", "txtMarginTop", "txtMarginLeft",
                    "txtMarginRight", "txtMarginBottom"},
        QStringList{"lstFonts", "cboFont", "txtSize", "icboColor", "icboBackColor", "cboUnderline",
                    "chkBold", "chkItalic", "chkStrikethrough", "chkSmallCaps", "chkAllCaps",
                    "chkShadow", "chkOutline", "chkEmboss", "chkEngrave"},
    };
    for (int page = 0; page < 3; ++page) {
        tabs->setCurrentIndex(page);
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        // One full round: the controls of the page, the buttons, then the tab bar again. On the
        // first page that is 5, 3 and 1, so 9 presses of Tab.
        const QStringList expected = pages[page] + buttons + QStringList{"tabs"};
        QStringList seen;
        for (int step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // The focus sits on the tab bar inside the tab widget, so it is recognised by its
            // pointer and recorded as "tabs".
            seen << (focus == tabs->tabBar() ? QString("tabs") : focus->objectName());
        }
        // Comparing the whole round also shows that no control from a hidden page takes the focus.
        QCOMPARE(seen, expected);
    }
}

void tst_frmPrinting::HelpOpensTheDialogsTopic() {
    // In place before Help is pressed, so the address is recorded for the comparison below.
    TestSupport::RecordingLauncher launcher;
    // A help page that is there: a missing one is reported, not handed on.
    TestSupport::TempDir dir;
    // The help file is set for the whole program, so the old name is kept for the tests that
    // follow.
    const std::string helpFile = ProgramErrors().HelpFile;
    ProgramErrors().HelpFile = dir / "SorvaneKelo.chm";
    TestSupport::WriteAll(Kelo::HtmlHelpPage(ProgramErrors().HelpFile), "<html></html>");
    const QUrl page = HelpPageUrl(ProgramErrors().HelpFile, 1001);
    frmPrinting dialog;
    dialog.show();
    Control<QPushButton>(dialog, "cmdHelp")->click();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    // Put back before the comparisons below, since a failing one leaves the function at once.
    ProgramErrors().HelpFile = helpFile;

    // The same page twice: once from the button and once from F1.
    QCOMPARE(launcher.Urls, (QList<QUrl>{page, page}));
    QVERIFY(dialog.isVisible());
}

void tst_frmPrinting::Screenshots() {
    const QString folder = QStringLiteral(SORVANE_SCREENSHOT_DIR);
    // Creates missing parent folders too, and succeeds if the folder is already there.
    QVERIFY(QDir().mkpath(folder));
    frmPrinting dialog;
    dialog.show();
    // Waits until the window is on screen, so the pictures are taken of a dialog with its final
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = Control<QTabWidget>(dialog, "tabs");
    SetControl(Control(dialog, "lstFonts"), "Normal");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Page numbers start at 1 in the file names, so the first is "frmPrinting-1-General.png".
        const QString name = QStringLiteral("%1/frmPrinting-%2-%3.png")
                                 .arg(folder)
                                 .arg(page + 1)
                                 .arg(tabs->tabText(page));
        // grab() renders the dialog itself, so windows lying over it don't appear in the picture.
        // save() picks the format from the .png ending and returns false if it can't write.
        QVERIFY2(dialog.grab().save(name), qPrintable(name));
    }
}

// Supplies main() with an application object, which widgets need before they are created. The
// include after it brings in the meta-object code that Q_OBJECT requires for a class defined in a
// source file.
QTEST_MAIN(tst_frmPrinting)
#include "tst_frmPrinting.moc"
