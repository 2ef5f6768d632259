#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "SettingsRegistry.h"
#include "TempDir.h"
#include "mdlLibraryUI.h"
#include "txtAutoSelect.h"

using namespace Sorvane;

namespace {

// A dialog whose OK and Cancel buttons close it through CloseModal, the way
// the program's dialogs do.
class OkCancelDialog : public QDialog {
public:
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

QRect Stored(const std::string &section) {
    const Kelo::Registry &settings = GetSettingsRegistry();
    const int left = settings.ReadLong(section, "Left", -99999);
    const int top = settings.ReadLong(section, "Top", -99999);
    return QRect(QPoint(left, top), QPoint(settings.ReadLong(section, "Right", -99999) - 1,
                                           settings.ReadLong(section, "Bottom", -99999) - 1));
}

} // namespace

class tst_mdlLibraryUI : public QObject {
    Q_OBJECT

private slots:
    void ShowModalReturnsTheStoredResult_data();
    void ShowModalReturnsTheStoredResult();
    void ShowModalLendsTheOwnerForOneShowing();
    void PlacementRoundTripsThroughTheKeyStore();
    void MaximizedWindowKeepsItsNormalRectangle();
    void NeverSavedWindowTakesTheDefaultSize();
    void UnreachablePlacementIsPulledBack_data();
    void UnreachablePlacementIsPulledBack();
    void CheckValuesMapToQtStates();
    void ComboRoutines();
    void EnablingSetsTheBackColour();
    void AutoSelectOnKeyboardFocusOnly();

private:
    TestSupport::IsolatedSettings mSettings;
};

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
        form.setGeometry(100, 80, 320, 240);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SaveFormPlacement(form, "");
    }
    QCOMPARE(Stored("frmRoundTrip"), QRect(100, 80, 320, 240));
    QCOMPARE(GetSettingsRegistry().ReadBoolean("frmRoundTrip", "Maximized", true), false);

    QWidget again;
    again.setObjectName("frmRoundTrip");
    again.setGeometry(10, 10, 50, 50);
    RestoreFormPlacement(again, "");
    QCOMPARE(again.geometry(), QRect(100, 80, 320, 240));
    QVERIFY(!again.isMaximized());
}

void tst_mdlLibraryUI::MaximizedWindowKeepsItsNormalRectangle() {
    {
        QWidget form;
        form.setGeometry(50, 60, 300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        SaveFormPlacement(form, "Custom Section");
    }
    QCOMPARE(Stored("Custom Section"), QRect(50, 60, 300, 200));
    QCOMPARE(GetSettingsRegistry().ReadLong("Custom Section", "Maximized", 0), -1);

    QWidget again;
    RestoreFormPlacement(again, "Custom Section");
    QVERIFY(again.windowState() & Qt::WindowMaximized);
    again.show();
    QTRY_VERIFY(again.isMaximized());
    QCOMPARE(again.normalGeometry(), QRect(50, 60, 300, 200));
}

void tst_mdlLibraryUI::NeverSavedWindowTakesTheDefaultSize() {
    QWidget form;
    form.setObjectName("frmNeverSaved");
    form.setGeometry(30, 40, 120, 90);
    form.setWindowState(Qt::WindowMinimized);
    RestoreFormPlacement(form, "");
    QCOMPARE(form.geometry(), QRect(30, 40, 500, 350));
    QCOMPARE(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
}

void tst_mdlLibraryUI::UnreachablePlacementIsPulledBack_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("monitor gone, right") << 5000 << 4000 << 5400 << 4300 << QSize(400, 300);
    QTest::newRow("monitor gone, left") << -3000 << 20 << -2600 << 320 << QSize(400, 300);
    QTest::newRow("corner barely shown") << -390 << -290 << 10 << 10 << QSize(400, 300);
    QTest::newRow("right before left") << 10 << 10 << 5 << 300 << QSize(500, 350);
    QTest::newRow("extreme values") << INT32_MIN << INT32_MIN << INT32_MAX << INT32_MAX << QSize();
}

void tst_mdlLibraryUI::UnreachablePlacementIsPulledBack() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QSize, size);
    Kelo::Registry &settings = GetSettingsRegistry();
    settings.WriteLong("frmLost", "Left", left);
    settings.WriteLong("frmLost", "Top", top);
    settings.WriteLong("frmLost", "Right", right);
    settings.WriteLong("frmLost", "Bottom", bottom);

    QWidget form;
    RestoreFormPlacement(form, "frmLost");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect shown = form.geometry().intersected(screen);
    QVERIFY2(shown.width() >= 32 && shown.height() >= 32, qPrintable(QString("%1,%2 %3x%4")
                                                                         .arg(form.x())
                                                                         .arg(form.y())
                                                                         .arg(form.width())
                                                                         .arg(form.height())));
    if (size.isValid())
        QCOMPARE(form.size(), size);
}

void tst_mdlLibraryUI::CheckValuesMapToQtStates() {
    QCOMPARE(BoolToCheck(true), 1);
    QCOMPARE(BoolToCheck(false), 0);
    const std::pair<int, Qt::CheckState> pairs[] = {
        {0, Qt::Unchecked}, {1, Qt::Checked}, {2, Qt::PartiallyChecked}};
    for (auto [value, state] : pairs) {
        QCOMPARE(ToCheckState(value), state);
        QCOMPARE(ToCheckValue(state), value);
    }
    QCOMPARE(ToCheckState(7), Qt::Unchecked);
}

void tst_mdlLibraryUI::ComboRoutines() {
    QComboBox combo;
    combo.addItem("Courier New", 0);
    combo.addItem("Arial", 12);
    combo.addItem("Times", 7);
    combo.addItem("ARIAL", 99);

    combo.setCurrentIndex(-1);
    QCOMPARE(ComboItemData(combo), 0);

    ComboSelectByItemData(combo, 7);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(ComboItemData(combo), 7);
    ComboSelectByItemData(combo, 1234);
    QCOMPARE(combo.currentIndex(), -1);

    ComboSelectByText(combo, "arial");
    QCOMPARE(combo.currentIndex(), 1);
    ComboSelectByText(combo, "Helvetica");
    QCOMPARE(combo.currentIndex(), -1);
}

void tst_mdlLibraryUI::EnablingSetsTheBackColour() {
    QLineEdit text;
    QComboBox combo;
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    QVERIFY(window != face);

    EnableTextBox(text, false);
    EnableComboBox(combo, false);
    QVERIFY(!text.isEnabled() && !combo.isEnabled());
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
    QVERIFY(QTest::qWaitForWindowActive(&form));

    first->setFocus();
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->selectedText(), QString("some text"));

    first->setFocus();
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
    first->setFocus();
    QVERIFY(first->hasFocus());
}

QTEST_MAIN(tst_mdlLibraryUI)
#include "tst_mdlLibraryUI.moc"
