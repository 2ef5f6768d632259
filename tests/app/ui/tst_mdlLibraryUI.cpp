/*
 * Checks window placement, modal dialogs, check and combo values, text box colours, select on
 * focus and the control order of tabbed pages, all against real widgets. Placement tests save or
 * write numbers under a settings section, restore a fresh window from it and compare what is shown
 * with what was stored. Modal tests queue a zero timer before calling ShowModal, so that the
 * queued code runs while the dialog is open and closes it. The expected coordinates rest on the
 * two fixed screens that main sets up before the application object exists.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "TempDir.h"
#include "mdlLibraryUI.h"
#include "settings/SettingsRegistry.h"
#include "txtAutoSelect.h"
#include "ui/forms/DialogPages.h"

using namespace Sorvane;

namespace {

// A dialog whose OK and Cancel buttons close it through CloseModal, the way
// the program's dialogs do.
class OkCancelDialog : public QDialog {
public:
    // OK closes with 0 and Cancel with 1, and those are the numbers ShowModal is expected to
    // return.
    OkCancelDialog() {
        auto *layout = new QVBoxLayout(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdCancel);
        connect(cmdOK, &QPushButton::clicked, this, [this] { CloseModal(*this, 0); });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseModal(*this, 1); });
    }
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

// Reads a saved placement back as a rectangle. The stored Right and Bottom are one past the last
// pixel, while QRect takes inclusive corners, hence the - 1: Left 100 and Right 420 give a width
// of 320. The default of -99999 makes a missing value show up as a mismatch.
QRect Stored(const std::string &section) {
    const Kelo::Registry &settings = GetSettingsRegistry();
    const int left = settings.ReadLong(section, "Left", -99999);
    const int top = settings.ReadLong(section, "Top", -99999);
    return QRect(QPoint(left, top), QPoint(settings.ReadLong(section, "Right", -99999) - 1,
                                           settings.ReadLong(section, "Bottom", -99999) - 1));
}

// The two screens of the test's virtual desktop (see main below).
const QRect PrimaryScreen(0, 0, 1280, 1024);
const QRect SecondScreen(1280, 0, 1024, 768);

// Thickness of the window's border on each side. Both rectangles have inclusive edges, so the
// differences need no correction by one.
QMargins Frame(const QWidget &form) {
    const QRect frame = form.frameGeometry();
    const QRect client = form.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Whether the window's frame is centred on the area, give or take the frame.
bool CentredOn(const QWidget &form, const QRect &area) {
    // The frame's centre is compared, but the code under test may have centred the client area
    // instead, so the thickest border is allowed as slack, plus one pixel for integer halves. A 2
    // pixel frame allows 3 pixels each way.
    const QPoint offset = form.frameGeometry().center() - area.center();
    const QMargins frame = Frame(form);
    const int slack = 1 + std::max({frame.left(), frame.top(), frame.right(), frame.bottom()});
    return std::abs(offset.x()) <= slack && std::abs(offset.y()) <= slack;
}

// Text for failure messages. The position and first size include the frame, the client size does
// not.
QString Describe(const QWidget &form) {
    const QRect frame = form.frameGeometry();
    return QString("frame %1,%2 %3x%4, client %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(form.width())
        .arg(form.height());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name.
class tst_mdlLibraryUI : public QObject {
    Q_OBJECT

private slots:
    void ShowModalReturnsTheStoredResult_data();
    void ShowModalReturnsTheStoredResult();
    void ShowModalLendsTheOwnerForOneShowing();
    void PlacementRoundTripsThroughTheKeyStore();
    void MaximizedWindowKeepsItsNormalRectangle();
    void FirstStartCentresTwoThirdsOfTheScreen();
    void PlacementComesBackOnlyWholeOnAScreen_data();
    void PlacementComesBackOnlyWholeOnAScreen();
    void DialogsOpenCentredWithoutMinMaxButtons_data();
    void DialogsOpenCentredWithoutMinMaxButtons();
    void AKeptDialogReopensInOnePlace();
    void CheckValuesMapToQtStates();
    void ComboRoutines();
    void EnablingSetsTheBackColour();
    void AutoSelectOnKeyboardFocusOnly();
    void PagesOfTakesEachControlWholeInTheFormsOrder();

private:
    // Lives as long as the test object, so it spans all the tests. Tests that store a placement
    // each use a section name of their own, which keeps one test's values out of another's.
    TestSupport::IsolatedSettings mSettings;
};

// Closing by the title bar or Escape has to count as Cancel, so both expect 1.
void tst_mdlLibraryUI::ShowModalReturnsTheStoredResult_data() {
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << "ok" << 0;
    QTest::newRow("Cancel") << "cancel" << 1;
    QTest::newRow("title bar") << "close" << 1;
    QTest::newRow("Escape") << "escape" << 1;
}

void tst_mdlLibraryUI::ShowModalReturnsTheStoredResult() {
    QFETCH(QString, closeWith);
    QFETCH(int, expected);

    // A dialog that answered OK before must not leave its result behind.
    OkCancelDialog earlier;
    // The click must be queued first, because ShowModal does not return until the dialog closes.
    QTimer::singleShot(0, earlier.cmdOK, &QPushButton::click);
    QCOMPARE(ShowModal(earlier), 0);

    OkCancelDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        if (closeWith == "ok")
            dialog.cmdOK->click();
        else if (closeWith == "cancel")
            dialog.cmdCancel->click();
        else if (closeWith == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    // The second dialog is a separate object, so a 0 in the Cancel, title bar or Escape rows would
    // mean that the result of the earlier one leaked through.
    QCOMPARE(ShowModal(dialog), expected);
    QVERIFY(!dialog.isVisible());
}

void tst_mdlLibraryUI::ShowModalLendsTheOwnerForOneShowing() {
    QWidget owner;
    owner.show();
    QWidget *seenParent = nullptr;
    {
        OkCancelDialog dialog;
        QTimer::singleShot(0, &dialog, [&] {
            // The parent has to be read while the dialog is open, since ShowModal is expected to
            // set it back to null before it returns.
            seenParent = dialog.parentWidget();
            dialog.cmdOK->click();
        });
        QCOMPARE(ShowModal(dialog, &owner), 0);
        QCOMPARE(seenParent, &owner);
        QCOMPARE(dialog.parentWidget(), nullptr);
    }
    QVERIFY(owner.findChildren<QDialog *>().isEmpty());
}

void tst_mdlLibraryUI::PlacementRoundTripsThroughTheKeyStore() {
    {
        QWidget form;
        form.setObjectName("frmRoundTrip");
        // For a window, move places the frame and resize sets the client area. The stored
        // rectangle therefore joins the frame's corner to the client's size.
        form.move(100, 80);
        form.resize(320, 240);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With an empty section name the window's object name serves as the section, as the read
        // from frmRoundTrip below shows.
        SaveFormPlacement(form, "");
    }
    QCOMPARE(Stored("frmRoundTrip"), QRect(100, 80, 320, 240));
    // The default is the opposite of the expected value, so a missing entry fails the test.
    QCOMPARE(GetSettingsRegistry().ReadBoolean("frmRoundTrip", "Maximized", true), false);

    // What is stored is where the frame starts: the window comes back with
    // its title bar where it was, at the same size.
    QWidget again;
    again.setObjectName("frmRoundTrip");
    // Starts from a different place and size, so a restore that does nothing cannot pass.
    again.setGeometry(10, 10, 50, 50);
    RestoreFormPlacement(again, "");
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.pos(), QPoint(100, 80));
    QCOMPARE(again.size(), QSize(320, 240));
    QVERIFY(!again.isMaximized());
}

void tst_mdlLibraryUI::MaximizedWindowKeepsItsNormalRectangle() {
    {
        QWidget form;
        form.move(50, 60);
        form.resize(300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        SaveFormPlacement(form, "Custom Section");
    }
    // The rectangle from before maximizing must be stored, not the size of the screen, or the
    // window could not return to its normal size after a restart.
    QCOMPARE(Stored("Custom Section"), QRect(50, 60, 300, 200));
    // A true Boolean is stored as the number -1.
    QCOMPARE(GetSettingsRegistry().ReadLong("Custom Section", "Maximized", 0), -1);

    QWidget again;
    RestoreFormPlacement(again, "Custom Section");
    // The state must already be set before the window is shown.
    QVERIFY(again.windowState() & Qt::WindowMaximized);
    again.show();
    QTRY_VERIFY(again.isMaximized());
    QCOMPARE(again.normalGeometry().size(), QSize(300, 200));
    // normalGeometry leaves out the frame while the stored corner includes it. With a 2 pixel
    // frame the corner lands at 52,62 instead of 50,60, a distance of 2 + 2 = 4.
    QVERIFY((again.normalGeometry().topLeft() - QPoint(50, 60)).manhattanLength() <= 4);
}

void tst_mdlLibraryUI::FirstStartCentresTwoThirdsOfTheScreen() {
    // Fails early if the two-screen configuration was not picked up, since the numbers below
    // depend on it.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QWidget form;
    form.setObjectName("frmNeverSaved");
    form.setGeometry(0, 0, 500, 350);
    // Minimized on purpose: with nothing stored, the restore must also clear this state and
    // replace the size set above.
    form.setWindowState(Qt::WindowMinimized);
    RestoreFormPlacement(form, "");
    QCOMPARE(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Integer division gives 853 by 682.
    QCOMPARE(form.size(), QSize(1280 * 2 / 3, 1024 * 2 / 3));
    QVERIFY2(CentredOn(form, PrimaryScreen), qPrintable(Describe(form)));
    QVERIFY(PrimaryScreen.contains(form.frameGeometry()));

    // Stored is the frame's position, so the next start puts it back there.
    SaveFormPlacement(form, "");
    QCOMPARE(Stored("frmNeverSaved"), QRect(form.pos(), form.size()));
}

// A frame that lies whole on one screen keeps its place. One that does not keeps its size but is
// centred on the primary screen, provided the size is usable. Otherwise the window opens as on a
// first start.
void tst_mdlLibraryUI::PlacementComesBackOnlyWholeOnAScreen_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("expected"); // "stored", "centred" or "first start"
    auto row = [](const char *name, int l, int t, int r, int b, const char *expected,
                  bool maximized = false) {
        QTest::newRow(name) << l << t << r << b << maximized << QString(expected);
    };
    row("on the primary screen", 100, 80, 420, 320, "stored");
    row("on the second screen", 1400, 100, 1900, 500, "stored");
    // Right and Bottom add the client size; the offscreen frame is 2 pixels.
    row("filling the second screen", 1280, 0, 1280 + 1020, 764, "stored");
    row("title bar above the screen", 100, -10, 420, 230, "centred");
    // The frame runs from 1100 past 1280, so it is fully visible across the two screens together
    // but whole on neither.
    row("across both screens", 1100, 100, 1500, 400, "centred");
    row("below the second screen", 1400, 700, 1800, 1000, "centred");
    row("monitor gone, right", 5000, 4000, 5400, 4300, "centred");
    row("monitor gone, left", -3000, 20, -2600, 320, "centred");
    // The window is 400 by 300, so only about ten pixels each way would reach the primary screen.
    row("corner barely shown", -390, -290, 10, 10, "centred");
    row("larger than any screen", 0, 0, 3000, 2000, "first start");
    row("right before left", 10, 10, 5, 300, "first start");
    row("empty", 10, 10, 10, 10, "first start");
    // Right minus Left is 4294967295 here, which does not fit in a 32-bit int.
    row("extreme values", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, "first start");
    // The size is a plain 400 by 300, so the coordinates alone must lead to the first-start
    // placement.
    row("huge coordinates", 2000000000, 2000000000, 2000000400, 2000000300, "first start");
    row("maximized on a screen", 100, 80, 420, 320, "stored", true);
    // The maximized flag must survive even when the normal rectangle has to be moved.
    row("maximized off every screen", 5000, 4000, 5400, 4300, "centred", true);
}

void tst_mdlLibraryUI::PlacementComesBackOnlyWholeOnAScreen() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(bool, maximized);
    QFETCH(QString, expected);
    Kelo::Registry &settings = GetSettingsRegistry();
    // All five values are written for every row, so nothing carries over from the row before.
    settings.WriteLong("frmLost", "Left", left);
    settings.WriteLong("frmLost", "Top", top);
    settings.WriteLong("frmLost", "Right", right);
    settings.WriteLong("frmLost", "Bottom", bottom);
    settings.WriteBoolean("frmLost", "Maximized", maximized);

    QWidget form;
    RestoreFormPlacement(form, "frmLost");
    QCOMPARE(form.windowState().testFlag(Qt::WindowMaximized), maximized);
    // The flag has been checked, so it is cleared to make the window show its normal rectangle,
    // which is what the rest compares.
    form.setWindowState(Qt::WindowNoState);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString shown = Describe(form);
    if (expected == "stored") {
        QCOMPARE(form.pos(), QPoint(left, top));
        // The size is worked out only in the stored and centred branches. The rows with extreme
        // values take the last branch, so the subtraction cannot overflow here.
        QCOMPARE(form.size(), QSize(right - left, bottom - top));
    } else if (expected == "centred") {
        QCOMPARE(form.size(), QSize(right - left, bottom - top));
        QVERIFY2(CentredOn(form, PrimaryScreen), qPrintable(shown));
    } else {
        QCOMPARE(form.size(), QSize(1280 * 2 / 3, 1024 * 2 / 3));
        QVERIFY2(CentredOn(form, PrimaryScreen), qPrintable(shown));
    }
    // Holds for every row, whichever branch applied: the whole frame must fit on a single screen.
    const bool onAScreen =
        PrimaryScreen.contains(form.frameGeometry()) || SecondScreen.contains(form.frameGeometry());
    QVERIFY2(onAScreen, qPrintable(shown));
}

void tst_mdlLibraryUI::DialogsOpenCentredWithoutMinMaxButtons_data() {
    QTest::addColumn<QRect>("owner"); // empty: no owner
    QTest::newRow("owner on the primary screen") << QRect(100, 100, 600, 500);
    QTest::newRow("owner on the second screen") << QRect(1500, 200, 700, 400);
    // Smaller than the dialog and in the corner, so exact centring would push the dialog off the
    // screen and it has to be shifted inward.
    QTest::newRow("owner at a screen's corner") << QRect(0, 0, 200, 150);
    // A default QRect is not valid, which the test reads as no owner.
    QTest::newRow("no owner") << QRect();
}

void tst_mdlLibraryUI::DialogsOpenCentredWithoutMinMaxButtons() {
    QFETCH(QRect, owner);
    QWidget window;
    if (owner.isValid()) {
        window.move(owner.topLeft());
        window.resize(owner.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const QRect over = owner.isValid() ? window.frameGeometry() : PrimaryScreen;
    // The screen is chosen by the centre of the owner: one at 1500 and 700 wide has its centre
    // near 1850, past 1280, so the dialog belongs on the second screen.
    const QRect screen = over.center().x() >= SecondScreen.left() ? SecondScreen : PrimaryScreen;
    // Shown twice: a dialog the user moved comes back centred all the same.
    for (int showing = 0; showing < 2; ++showing) {
        OkCancelDialog dialog;
        dialog.resize(300, 200);
        QRect seen;
        Qt::WindowFlags flags;
        QTimer::singleShot(0, &dialog, [&] {
            // Position and flags are taken before the move below, so they show how ShowModal
            // opened the dialog.
            seen = dialog.frameGeometry();
            flags = dialog.windowFlags();
            dialog.move(dialog.pos() + QPoint(40, 40));
            dialog.cmdOK->click();
        });
        QCOMPARE(ShowModal(dialog, owner.isValid() ? &window : nullptr), 0);
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY2(screen.contains(seen), qPrintable(QString("%1,%2").arg(seen.x()).arg(seen.y())));
        // Moves the dialog's rectangle to where exact centring would put it and tests the offset
        // only if that spot fits on the screen. For the owner in the corner the left edge would be
        // near -50, so only the check for being on the screen applies.
        if (screen.contains(QRect(QPoint(), seen.size())
                                .translated(over.center() - seen.center() + seen.topLeft()))) {
            const QPoint offset = seen.center() - over.center();
            QVERIFY2(std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4,
                     qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
        }
    }
}

// A dialog kept for the run and lent to its owner for each showing opens
// where it opened before, however often it is shown.
void tst_mdlLibraryUI::AKeptDialogReopensInOnePlace() {
    QWidget window;
    window.setGeometry(200, 150, 600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Made once outside the loop, so the same object is lent to the window and given back three
    // times.
    OkCancelDialog dialog;
    dialog.resize(300, 200);
    QList<QRect> seen;
    for (int showing = 0; showing < 3; ++showing) {
        QTimer::singleShot(0, &dialog, [&] {
            seen << dialog.geometry();
            dialog.cmdOK->click();
        });
        QCOMPARE(ShowModal(dialog, &window), 0);
    }
    QCOMPARE(seen.size(), 3);
    // Compared exactly, without slack, because a shift of even one frame width per showing would
    // add up.
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(seen[2], seen[0]);
}

void tst_mdlLibraryUI::CheckValuesMapToQtStates() {
    // A ticked box is 1, unlike the -1 that the settings hold for true.
    QCOMPARE(BoolToCheck(true), 1);
    QCOMPARE(BoolToCheck(false), 0);
    const std::pair<int, Qt::CheckState> pairs[] = {
        {0, Qt::Unchecked}, {1, Qt::Checked}, {2, Qt::PartiallyChecked}};
    for (auto [value, state] : pairs) {
        QCOMPARE(ToCheckState(value), state);
        QCOMPARE(ToCheckValue(state), value);
    }
    // A number outside 0 to 2 counts as unchecked.
    QCOMPARE(ToCheckState(7), Qt::Unchecked);
}

void tst_mdlLibraryUI::ComboRoutines() {
    QComboBox combo;
    combo.addItem("Courier New", 0);
    combo.addItem("Arial", 12);
    combo.addItem("Times", 7);
    // Differs from the second item only in case, to show that the first match wins.
    combo.addItem("ARIAL", 99);

    combo.setCurrentIndex(-1);
    // No selection reads as 0, the same number the first item carries, so callers cannot tell the
    // two apart by this value.
    QCOMPARE(ComboItemData(combo), 0);

    ComboSelectByItemData(combo, 7);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(ComboItemData(combo), 7);
    ComboSelectByItemData(combo, 1234);
    // A value that is not found clears the selection instead of leaving the previous item chosen.
    QCOMPARE(combo.currentIndex(), -1);

    ComboSelectByText(combo, "arial");
    // The search ignores case and stops at index 1, before the equal text at index 3.
    QCOMPARE(combo.currentIndex(), 1);
    ComboSelectByText(combo, "Helvetica");
    QCOMPARE(combo.currentIndex(), -1);
}

void tst_mdlLibraryUI::EnablingSetsTheBackColour() {
    QLineEdit text;
    QComboBox combo;
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // If the theme used one colour for both, the comparisons below would prove nothing.
    QVERIFY(window != face);

    EnableTextBox(text, false);
    EnableComboBox(combo, false);
    QVERIFY(!text.isEnabled() && !combo.isEnabled());
    // A disabled widget paints from the Disabled colour group, so the button colour has to be set
    // there.
    QCOMPARE(text.palette().color(QPalette::Disabled, QPalette::Base), face);
    QCOMPARE(combo.palette().color(QPalette::Disabled, QPalette::Base), face);

    EnableTextBox(text, true);
    QVERIFY(text.isEnabled());
    QCOMPARE(text.palette().color(QPalette::Active, QPalette::Base), window);
}

void tst_mdlLibraryUI::AutoSelectOnKeyboardFocusOnly() {
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit("first", &form);
    auto *box = new QLineEdit("some text", &form);
    layout->addWidget(first);
    layout->addWidget(box);
    txtAutoSelect autoSelect;
    autoSelect.Init(*box);
    form.show();
    // Widgets receive keyboard focus only in an active window, so the focus steps below have to
    // wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    first->setFocus();
    // QLineEdit selects its text by itself on Tab, so another focus reason is used to show that
    // the helper does the selecting.
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->selectedText(), QString("some text"));

    first->setFocus();
    // Clears the selection from the step before, so that it cannot be mistaken for a new one.
    box->deselect();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QString());

    // Focus arriving while a button is held on the box selects nothing (the
    // press itself must not take the focus here, hence the policy).
    first->setFocus();
    box->setFocusPolicy(Qt::TabFocus);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!box->hasFocus());
    // Focus is set by code while the button is still down, so the helper has to look at the mouse
    // and not just at the focus reason.
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->selectedText(), QString());
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
    box->setFocusPolicy(Qt::StrongFocus);

    first->setFocus();
    box->deselect();
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QString("some text"));

    // A box destroyed while its helper lives still sends events as it goes
    // (focus out among them); the helper must take them without treating the
    // half-destroyed widget as a text box.
    delete box;
    // Moves the focus once more after the box is gone, with the helper still alive, to show that
    // nothing reaches for the deleted widget.
    first->setFocus();
    QVERIFY(first->hasFocus());
}

// A virtual desktop of two screens side by side, whatever the machine has.
// A dialog's keyboard order comes from its form: each page's controls in
// the order the form makes them, nested frames included, and each control
// whole (not the line edit inside a combo box, nor a list's scroll bars);
// labels and frames are no controls.
void tst_mdlLibraryUI::PagesOfTakesEachControlWholeInTheFormsOrder() {
    QTabWidget tabs;
    // Has no parent yet; addTab hands it to the tab widget, which then deletes it.
    auto *first = new QWidget;
    auto *layout = new QVBoxLayout(first);
    auto *label = new QLabel(QStringLiteral("Caption"), first);
    auto *top = new QCheckBox(first);
    auto *frame = new QGroupBox(first);
    auto *inner = new QVBoxLayout(frame);
    auto *button = new QRadioButton(frame);
    auto *box = new QLineEdit(frame);
    auto *combo = new QComboBox(first);
    // An editable combo box holds a line edit of its own, which must appear neither among the
    // page's controls nor in the result of TextBoxes.
    combo->setEditable(true);
    auto *list = new QListWidget(first);
    for (QWidget *widget :
         {static_cast<QWidget *>(label), static_cast<QWidget *>(top), static_cast<QWidget *>(frame),
          static_cast<QWidget *>(combo), static_cast<QWidget *>(list)})
        layout->addWidget(widget);
    inner->addWidget(button);
    inner->addWidget(box);
    auto *second = new QWidget;
    auto *last = new QCheckBox(second);
    tabs.addTab(first, QStringLiteral("One"));
    tabs.addTab(second, QStringLiteral("Two"));
    // A page without controls still needs an entry, so that the index in the result matches the
    // index of the tab.
    tabs.addTab(new QWidget, QStringLiteral("Empty"));

    const DialogPages pages = PagesOf(tabs);
    QCOMPARE(pages.size(), std::size_t(3));
    // The two controls inside the frame come between the check box and the combo box, at the place
    // where the frame itself was made.
    QCOMPARE(pages[0], (std::vector<QWidget *>{top, button, box, combo, list}));
    QCOMPARE(pages[1], std::vector<QWidget *>{last});
    QVERIFY(pages[2].empty());
    QCOMPARE(TextBoxes(pages), std::vector<QLineEdit *>{box});
}

int main(int argc, char **argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. The
    // fixture directory is a string literal joined in at compile time.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" SORVANE_FIXTURES_DIR "/screens/TwoScreens.json");
    QApplication app(argc, argv);
    // Built after the application object and destroyed before it, so the settings member and the
    // widgets live entirely within its lifetime.
    tst_mdlLibraryUI test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mdlLibraryUI.moc"
