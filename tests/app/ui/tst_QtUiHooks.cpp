/*
 * Tests the Qt side of the user interface hooks: a progress panel fed by a run, the busy pointer,
 * and message boxes. Around each test init installs hooks that record boxes instead of showing
 * them, and cleanup takes them away. The tests of real boxes make their own QtUiHooks, and since
 * such a box blocks, they queue the click before opening it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "EventLog.h"
#include "Paths.h"
#include "ProgressControls.h"
#include "QtUiHooks.h"
#include "TempDir.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"
#include "services/mdlError.h"

using namespace Sorvane;

namespace {

// The real hooks, except that a message box is only recorded: a box shown
// here would wait for a user.
class RecordingHooks : public QtUiHooks {
public:
    std::vector<std::string> Boxes;
    int MessageBox(const std::string &text, int, const std::string &, const std::string &,
                   int) override {
        Boxes.push_back(text);
        return 1;
    }
};

// The widgets of a progress panel.
struct Panel {
    // Surface comes first so that it is destroyed last: its children are members too, and a parent
    // that went first would delete them. Controls refers to the widgets and so follows them.
    QWidget Surface;
    QLabel MainLabel{&Surface}, SubLabel{&Surface};
    QProgressBar MainBar{&Surface}, SubBar{&Surface};
    QPushButton CancelButton{QStringLiteral("&Cancel"), &Surface};
    ProgressControls Controls{
        std::chrono::milliseconds(100), MainLabel, MainBar, SubLabel, SubBar, CancelButton};
};

Qt::CursorShape OverrideShape() {
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // none on the stack
}

// Must run inside the box's own event loop, as no modal widget is active before that.
void ClickOnActiveBox(QMessageBox::StandardButton which) {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QVERIFY(box->button(which));
    box->button(which)->click();
}

} // namespace

class tst_QtUiHooks : public QObject {
    Q_OBJECT

public slots:
    // Not among the private slots, which QtTest would run as tests; the URL handler calls it by
    // name.
    void openHelp(const QUrl &url) { mOpened.append(url); }

private slots:
    void init() {
        SetUiHooks(&mHooks);
        ResetBusy();
    }
    void cleanup() {
        // The pointer is reset while the hooks are still installed.
        ResetBusy();
        SetUiHooks(nullptr);
    }

    void ScriptedRunDrivesThePanel() {
        Panel panel;
        Progress progress;
        // Bound when the run starts, so the totals are set before Start.
        progress.OnStart = [&] { panel.Controls.Bind(progress); };
        progress.MainTotal(4);
        progress.SubTotal(10);
        progress.Start();
        QCOMPARE(panel.MainBar.minimum(), 0);
        QCOMPARE(panel.MainBar.maximum(), 100 * QtProgressBar::StepsPerUnit);

        progress.Notify("Formatting...", 6, "a.bas", 2);
        // A count names the item just begun: 6 of 10 means five done, 50 percent. The main bar has
        // one of four done plus half of the next, 25 + 12.5, rounded to 38.
        QCOMPARE(panel.SubBar.value(), 50 * QtProgressBar::StepsPerUnit);
        QCOMPARE(panel.MainBar.value(), 38 * QtProgressBar::StepsPerUnit);
        QCOMPARE(panel.SubLabel.text(), QString("Formatting..."));
        QCOMPARE(panel.MainLabel.text(), QString("a.bas"));

        progress.SubTotal(3);
        progress.Notify("", 2, "", -1); // a third: the fraction survives
        // One of three done is 33.33 percent, kept as 3333 steps; whole percents would give 3300.
        QCOMPARE(panel.SubBar.value(), 3333);

        progress.DoStop();
        QCOMPARE(panel.MainBar.value(), 0);
        QCOMPARE(panel.SubLabel.text(), QString());
    }

    void CancelClickedDuringNotifyEndsTheRunSilently() {
        TestSupport::IsolatedSettings settings;
        Panel panel;
        Progress progress;
        int stops = 0;
        bool cancelledAtStop = false;
        progress.OnStart = [&] { panel.Controls.Bind(progress); };
        progress.OnStop = [&](bool &cancelled) {
            ++stops;
            cancelledAtStop = cancelled;
        };
        progress.MainTotal(2);
        progress.SubTotal(100);
        progress.Start();

        // The click waits in the queue until the run lets events through.
        QMetaObject::invokeMethod(&panel.CancelButton, &QPushButton::click, Qt::QueuedConnection);
        int reached = 0;
        try {
            for (reached = 1; reached <= 100; ++reached)
                progress.Notify("", reached, "", 1);
        } catch (...) {
            // Read inside the handler, while the exception is still current.
            const Kelo::ErrorInfo error = Kelo::CurrentError();
            QCOMPARE(error.Number, errOperationAborted);
            QCOMPARE(QString::fromStdString(error.Description), QString("Operation Aborted"));
            progress.DoStop();
            ShowError();
        }
        // The first Notify ran the queued click and threw before the count went up; an uncancelled
        // loop would end at 101.
        QCOMPARE(reached, 1);
        QCOMPARE(stops, 1);
        QVERIFY(cancelledAtStop);
        QVERIFY(!progress.Running());
        // ShowError stays silent for an aborted operation: no box, and no event log below.
        QVERIFY(mHooks.Boxes.empty());
        QVERIFY(!std::filesystem::exists(Kelo::EventLogPath()));
    }

    void BusyPointerNestsWithOneOverride() {
        BeginBusy();
        BeginBusy();
        BeginBusy();
        QCOMPARE(OverrideShape(), Qt::WaitCursor);
        EndBusy();
        EndBusy();
        // Three begins less two ends leave one, so the wait cursor stays.
        QCOMPARE(OverrideShape(), Qt::WaitCursor);
        SaveMousePointer(); // a run starts: Cancel must be usable
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        RestoreMousePointer();
        QCOMPARE(OverrideShape(), Qt::WaitCursor);
        EndBusy();
        // However often the pointer changed, nothing is left on Qt's stack.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // One end too many stops at zero; a negative count would swallow the next BeginBusy.
        EndBusy();
        QCOMPARE(BusyCount(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void MessageBoxReturnsTheButtonPressed() {
        QtUiHooks hooks;
        QTimer::singleShot(0, this, [] { ClickOnActiveBox(QMessageBox::No); });
        // The result is the hook's own number for the button, 7 for No and 2 for Cancel below, not
        // Qt's value.
        QCOMPARE(hooks.MessageBox("Save changes?", 3 + 32, "Sorvane", "", 0), 7);

        QTimer::singleShot(0, this, [] { ClickOnActiveBox(QMessageBox::Cancel); });
        QCOMPARE(hooks.MessageBox("Go on?", 1, "", "", 0), 2);
    }

    void HelpButtonOpensHelpAndKeepsTheQuestion() {
        // Takes over file URLs for the whole process, so that no browser starts.
        QDesktopServices::setUrlHandler("file", this, "openHelp");
        mOpened.clear();
        QtUiHooks hooks;
        // A help page that is there: a missing one is reported, not handed on.
        TestSupport::TempDir dir;
        const std::string helpFile = dir / "SorvaneKelo.chm";
        TestSupport::WriteAll(Kelo::HtmlHelpPage(helpFile), "<html></html>");
        // Help must leave the box open: the second click, queued after the first, needs the same
        // box to press Ok, and that gives the 1.
        QTimer::singleShot(0, this, [this] {
            ClickOnActiveBox(QMessageBox::Help);
            QTimer::singleShot(0, this, [] { ClickOnActiveBox(QMessageBox::Ok); });
        });
        QCOMPARE(hooks.MessageBox("Broken", 64 | 0x4000, "Sorvane", helpFile, 5), 1);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(mOpened.size(), 1);
        QCOMPARE(mOpened.front().toLocalFile(),
                 QString::fromStdString(Kelo::HtmlHelpPage(helpFile)));
        // The help context 5 travels as the URL's fragment, which toLocalFile leaves out.
        QCOMPARE(mOpened.front().fragment(), QString("5"));
    }

private:
    RecordingHooks mHooks;
    QList<QUrl> mOpened;
};

QTEST_MAIN(tst_QtUiHooks)
#include "tst_QtUiHooks.moc"
