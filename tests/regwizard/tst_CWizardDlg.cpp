/*
 * Drives the registration wizard as a user would, with clicks, keys and typed text, and looks at
 * its pages, its message boxes and the requests it sends. Wizard builds the dialog with a fixed
 * clock, a server address on this machine and RecordingPrompts in place of real boxes.
 * LocalHttpServer answers from a script and keeps what it received, so a test can compare the
 * bytes on the wire with what the user is told. Slots ending in _data supply the rows for the slot
 * of the same name.
 */
#include "CWizardApp.h"
#include "CWizardDlg.h"
#include "LocalHttpServer.h"
#include "RegisterKeloSettings.h"
#include "TempDir.h"
#include "WizardPrompts.h"
#include "WizardStrings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace RegisterKelo;
using TestSupport::LocalHttpServer;

namespace {

// Keeps every box the wizard shows, and whether the wait cursor was on then.
class RecordingPrompts final : public WizardPrompts {
public:
    // One message as the wizard asked for it; the icon and the cursor tell the success box from
    // the failure box as surely as the texts do.
    struct Box {
        QString Text;
        QString Caption;
        PromptIcon Icon;
        bool WaitCursorOn;
    };
    // Returns at once instead of waiting for a user, so a click on Finish runs through to its end
    // within the test.
    void Message(QWidget *, const QString &text, const QString &caption, PromptIcon icon) override {
        // The cursor has to be looked at here, while the box would be open, because it is back to
        // normal once the click returns.
        Boxes.push_back({text, caption, icon, QGuiApplication::overrideCursor() != nullptr});
    }
    std::vector<Box> Boxes;
};

// Gives the LocalDate line a known value, 04/03/1999 19:12:27.
const QDateTime Evening(QDate(1999, 3, 4), QTime(19, 12, 27));

// A wizard for "Widget Pro" 2.1 that sends to the given port of this machine.
struct Wizard {
    // Shows the dialog and waits until its window is active. Most callers need only the port; the
    // time limit matters for a server that stays silent.
    explicit Wizard(quint16 port, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                    const QString &name = QStringLiteral("Widget Pro")) {
        // Name and version are set before the dialog is built from app, so it finds them whenever
        // it reads them.
        app.m_strName = name;
        app.m_strVersion = QStringLiteral("2.1");
        dlg = std::make_unique<CWizardDlg>(app, prompts);
        // Server and clock are replaced before anything can be pressed, so no request goes to the
        // server set in the build.
        dlg->Server({QStringLiteral("127.0.0.1"), port, timeout});
        dlg->Clock([] { return Evening; });
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        // Focus and access keys work only in an active window, so tests that rest on them check
        // this flag first.
        Active = QTest::qWaitForWindowActive(dlg.get());
    }
    // Looks a control up by object name and type. A wrong name ends the whole run through qFatal,
    // so callers never get null.
    template <typename T> T *Find(const char *name) const {
        T *child = dlg->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QLineEdit *Edit(const char *name) const { return Find<QLineEdit>(name); }
    QCheckBox *Check(const char *name) const { return Find<QCheckBox>(name); }
    QPushButton *Button(const char *name) const { return Find<QPushButton>(name); }
    void Click(const char *name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Sends the key where a real one would go, to the control with the focus, or to the dialog if
    // none has it.
    void Key(Qt::Key key) const {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : dlg.get(), key);
    }
    // Which of Back, Next, Finish are enabled, and which is the default.
    QString Buttons() const {
        // Gives one mark for each button, "+" or "-" for enabled or not, with "*" for the default:
        // "- +* -" means that only Next can be pressed and that Enter presses it.
        QStringList state;
        for (const char *name : {"cmdBack", "cmdNext", "cmdFinish"}) {
            state << QString(Button(name)->isEnabled() ? "+" : "-") +
                         (Button(name)->isDefault() ? "*" : "");
        }
        return state.join(u' ');
    }
    // An empty name means that nothing has the focus.
    QString Focus() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    CWizardApp app;
    RecordingPrompts prompts;
    // Declared after app and prompts, so the dialog is destroyed before the two objects it was
    // built with.
    std::unique_ptr<CWizardDlg> dlg;
    bool Active = false;
};

// In the order of the pages: the first ten fields are on page 2, the last two on page 3.
// PagesKeepWhatWasTyped relies on this split.
const char *const Fields[] = {"txtName",  "txtCompany", "txtTitle", "txtAddress",
                              "txtCity",  "txtState",   "txtZip",   "txtCountry",
                              "txtPhone", "txtFax",     "txtEMail", "txtHear"};

} // namespace

class tst_CWizardDlg : public QObject {
    Q_OBJECT

private slots:
    void OpensOnTheIntroduction_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << QStringLiteral("Widget Pro");
        // The name itself holds the marker, so replacing again in text already filled in would
        // change the name.
        QTest::newRow("name holding the marker") << QStringLiteral("Kit %APPNAME% One");
    }
    void OpensOnTheIntroduction() {
        QFETCH(QString, name);
        // The port refuses connections, as this test needs no server.
        Wizard w(LocalHttpServer::RefusedPort(), std::chrono::seconds(10), name);
        QVERIFY(w.Active);
        QCOMPARE(w.dlg->windowTitle(), name + " Registration Wizard");
        QCOMPARE(w.dlg->Page(), 1);
        QCOMPARE(w.Buttons(), QStringLiteral("- +* -"));
        QVERIFY(w.Button("cmdLater")->isEnabled());
        QCOMPARE(w.Focus(), QStringLiteral("cmdNext"));
        QVERIFY(w.Find<QPlainTextEdit>("txtPage1")->isVisible());
        QVERIFY(!w.Edit("txtName")->isVisible());
        QVERIFY(w.Check("chkKeloLetter")->isChecked());
        QVERIFY(!w.Check("chkNoSend")->isChecked());
        QVERIFY(!w.dlg->windowIcon().isNull());
        QCOMPARE(w.Find<QLabel>("picWizard")->pixmap().size(), QSize(75, 250));

        // The name goes into the welcome and the "Later" paragraphs, once each time.
        const QString page1 = w.Find<QPlainTextEdit>("txtPage1")->toPlainText();
        // Blank lines separate the paragraphs, so the checks below can pick them by number.
        const QStringList paragraphs = page1.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 5);
        QCOMPARE(paragraphs[0], "Thank you for using " + name +
                                    ".  We'd like you to take a few moments and register with us.");
        // This paragraph names the product twice, and both places have to be filled.
        QCOMPARE(paragraphs[3], "You don't have to register now.  You can press 'Later' and then "
                                "register at your leisure using the 'Register " +
                                    name + "' icon in the " + name + " program group.");
        QCOMPARE(paragraphs[4], LoadWizardString(IDS_PAGE1_CONTACT));
        // The full stop ends the sentence and is not part of the address.
        QVERIFY(paragraphs[4].endsWith(QString::fromUtf8(Settings::WebAddress) + u'.'));
        const QString page3 = w.Find<QPlainTextEdit>("txtPage3")->toPlainText();
        QCOMPARE(page3.split(QStringLiteral("\n\n"))[1],
                 QStringLiteral("Your password for online support will be e-mailed to the "
                                "address you enter here."));
    }

    void LabelsLeadToTheirFields() {
        const struct {
            const char *label;
            const char *caption;
            const char *field;
        } rows[] = {
            {"lblName", "Na&me", "txtName"},
            {"lblCompany", "&Company", "txtCompany"},
            {"lblTitle", "&Title", "txtTitle"},
            {"lblAddress", "&Address", "txtAddress"},
            {"lblCity", "Cit&y", "txtCity"},
            {"lblState", "&State Province", "txtState"},
            {"lblZip", "&ZIP/Postal Code", "txtZip"},
            {"lblCountry", "Co&untry", "txtCountry"},
            {"lblPhone", "&Phone", "txtPhone"},
            {"lblFax", "Fa&x", "txtFax"},
            {"lblEMail", "&E-Mail", "txtEMail"},
            {"lblHear", "&How did you hear about this product?", "txtHear"},
        };
        Wizard w(LocalHttpServer::RefusedPort());
        QVERIFY(w.Active);
        for (const auto &row : rows) {
            QCOMPARE(w.Find<QLabel>(row.label)->text(), QString::fromLatin1(row.caption));
            // The buddy is the control that a label's access key leads to, so a wrong one would
            // send Alt and the letter to another field.
            QCOMPARE(w.Find<QLabel>(row.label)->buddy(), w.Edit(row.field));
        }
        QCOMPARE(w.Check("chkNoSend")->text(), QStringLiteral("Please, no unsolicited mail."));
        QCOMPARE(w.Check("chkKeloLetter")->text(),
                 QStringLiteral("Send me the KeloLetter (requires e-mail address)"));

        // Access keys reach the fields of the page shown, and only those.
        w.Click("cmdNext");
        // Y is the marked letter of "Cit&y".
        QTest::keyClick(w.dlg.get(), Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(w.Focus(), QStringLiteral("txtCity"));
        QTest::keyClick(w.Edit("txtCity"), Qt::Key_Tab);
        QCOMPARE(w.Focus(), QStringLiteral("txtState"));
        w.Click("cmdNext");
        QTest::keyClick(w.dlg.get(), Qt::Key_H, Qt::AltModifier);
        QCOMPARE(w.Focus(), QStringLiteral("txtHear"));
        // M belongs to the name field on page 2, which is hidden and disabled now, so the focus
        // must not move.
        QTest::keyClick(w.dlg.get(), Qt::Key_M, Qt::AltModifier);
        QCOMPARE(w.Focus(), QStringLiteral("txtHear"));
    }

    void PagesKeepWhatWasTyped() {
        // The server has no answers to give; it is there to show that turning pages sends nothing.
        LocalHttpServer server({});
        Wizard w(server.Port());
        QVERIFY(w.Active);
        w.Click("cmdNext");
        QCOMPARE(w.dlg->Page(), 2);
        QCOMPARE(w.Buttons(), QStringLiteral("+ +* -"));
        QCOMPARE(w.Focus(), QStringLiteral("txtName"));
        QVERIFY(!w.Find<QPlainTextEdit>("txtPage1")->isVisible());
        // Field i gets the text "value i", so two fields mixed up would show when they are read
        // back.
        for (int i = 0; i < 10; ++i)
            QTest::keyClicks(w.Edit(Fields[i]), QStringLiteral("value %1").arg(i));
        w.Click("cmdNext");
        QCOMPARE(w.dlg->Page(), 3);
        QCOMPARE(w.Buttons(), QStringLiteral("+ - +*"));
        QCOMPARE(w.Focus(), QStringLiteral("txtEMail"));
        QVERIFY(!w.Edit("txtName")->isVisible());
        QVERIFY(!w.Edit("txtName")->isEnabled());
        QTest::keyClicks(w.Edit("txtEMail"), QStringLiteral("value 10"));
        QTest::keyClicks(w.Edit("txtHear"), QStringLiteral("value 11"));
        // The two clicks turn both boxes away from their defaults: no-mail from off to on, the
        // letter from on to off.
        QTest::mouseClick(w.Check("chkNoSend"), Qt::LeftButton);
        QTest::mouseClick(w.Check("chkKeloLetter"), Qt::LeftButton);

        w.Click("cmdBack");
        QCOMPARE(w.dlg->Page(), 2);
        w.Click("cmdBack");
        QCOMPARE(w.dlg->Page(), 1);
        QCOMPARE(w.Buttons(), QStringLiteral("- +* -"));
        w.Click("cmdNext");
        w.Click("cmdNext");
        QCOMPARE(w.dlg->Page(), 3);
        // The fields of page 2 are hidden at this point and must still hold their text.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(w.Edit(Fields[i])->text(), QStringLiteral("value %1").arg(i));
        QVERIFY(w.Check("chkNoSend")->isChecked());
        QVERIFY(!w.Check("chkKeloLetter")->isChecked());
        QVERIFY(server.Requests().empty());
    }

    // Enter follows the default button from page to page: Next, Next, then Finish. The requests
    // can be counted right after the last key, because sending is over when the key press returns.
    void EnterPressesTheDefaultButton() {
        LocalHttpServer server({LocalHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\n")});
        Wizard w(server.Port());
        QVERIFY(w.Active);
        w.Key(Qt::Key_Return);
        QCOMPARE(w.dlg->Page(), 2);
        w.Key(Qt::Key_Return);
        QCOMPARE(w.dlg->Page(), 3);
        QVERIFY(server.Requests().empty());
        // This is the Enter key of the number pad, which has to work like Return above.
        w.Key(Qt::Key_Enter);
        QCOMPARE(server.Requests().size(), std::size_t(1));
        QCOMPARE(w.dlg->result(), int(QDialog::Accepted));
    }

    void LaterEscapeAndCloseSendNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Later") << "Later";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close";
    }
    void LaterEscapeAndCloseSendNothing() {
        QFETCH(QString, how);
        // The server would accept a registration, so one sent by mistake would be recorded rather
        // than lost.
        LocalHttpServer server({LocalHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\n")});
        Wizard w(server.Port());
        QVERIFY(w.Active);
        // Goes to the last page and types an address first, so that there is something to send
        // when the wizard is left.
        w.Click("cmdNext");
        w.Click("cmdNext");
        QTest::keyClicks(w.Edit("txtEMail"), QStringLiteral("ann@mail.example"));
        if (how == "Later")
            w.Click("cmdLater");
        else if (how == "Escape")
            w.Key(Qt::Key_Escape);
        else
            w.dlg->close();
        QVERIFY(!w.dlg->isVisible());
        QCOMPARE(w.dlg->result(), int(QDialog::Rejected));
        // Keeps events running for a moment, so a request started late would still arrive and be
        // noticed.
        QTest::qWait(50);
        QVERIFY(server.Requests().empty());
        QVERIFY(w.prompts.Boxes.empty());
    }

    // One press of Finish against a scripted server: the request on the wire,
    // the one box it leads to, and where the wizard is left.
    void Finish_data() {
        QTest::addColumn<QStringList>("answers"); // "<silent>" holds the line open
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QByteArray>("lastTarget");

        const QString ok = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>Thanks</p>";
        // The defaults describe an ordinary row: a server that listens, the usual path and ten
        // seconds of patience. requests counts what the server has to receive, redirected ones
        // included.
        auto row = [](const char *name, QStringList answers, bool success, int requests,
                      QByteArray lastTarget = "/Register.html", bool refused = false,
                      int timeoutMs = 10000) {
            QTest::newRow(name) << answers << refused << timeoutMs << success << requests
                                << lastTarget;
        };
        const QString found = "HTTP/1.0 302 Found\r\nLocation: %1\r\n\r\n";
        row("200", {ok}, true, 1);
        row("HTTP/1.1 200 without a reason", {"HTTP/1.1 200\r\n\r\n"}, true, 1);
        row("404", {"HTTP/1.0 404 Not Found\r\n\r\n"}, false, 1);
        row("500", {"HTTP/1.0 500 Internal Server Error\r\n\r\n"}, false, 1);
        row("302 to a path", {found.arg("/ok"), ok}, true, 2, "/ok");
        // {port} stands for the server's own port, which is not known yet while the rows are made.
        row("302 to an http URL", {found.arg("http://127.0.0.1:{port}/ok"), ok}, true, 2, "/ok");
        // The header name is in small letters and its value has blanks around it; neither may keep
        // the redirect from being followed.
        row("308 to a path", {"HTTP/1.0 308 Permanent Redirect\r\nlocation:  /ok \r\n\r\n", ok},
            true, 2, "/ok");
        // The first request and five followed redirects make six requests, and the sixth is
        // answered with 200.
        row("five redirects", QStringList(5, found.arg("/again")) << ok, true, 6, "/again");
        // Six requests again, but the sixth answer is one more redirect. It is not followed, so
        // the final 200 is never fetched.
        row("six redirects", QStringList(6, found.arg("/again")) << ok, false, 6, "/again");
        // In this row and the three after it, a good answer waits behind the redirect. A count of
        // 1 shows that the wizard did not go on to fetch it.
        row("redirect without Location", {"HTTP/1.0 302 Found\r\n\r\n", ok}, false, 1);
        // Both names usually mean this machine, but the host is compared as written, so localhost
        // is not 127.0.0.1.
        row("302 to another host", {found.arg("http://localhost:{port}/ok"), ok}, false, 1);
        row("302 to another port", {found.arg("http://127.0.0.1:1/ok"), ok}, false, 1);
        row("redirect to https", {found.arg("https://127.0.0.1:{port}/ok"), ok}, false, 1);
        row("garbage line", {"SSH-2.0-OpenSSH_9.2\r\n"}, false, 1);
        // 2000 begins with 200, so comparing only the first three digits would take it for a
        // success.
        row("status of four digits", {"HTTP/1.0 2000 OK\r\n\r\n"}, false, 1);
        row("other HTTP version", {"HTTP/2.0 200 OK\r\n\r\n"}, false, 1);
        row("empty reply", {""}, false, 1);
        // A line that does not end must lead to a failure too, even when 65536 characters have
        // come in.
        row("64 KiB without a line end", {QString(64 * 1024, u'x')}, false, 1);
        // The request arrives and counts as one, but no answer comes, so the limit of 200 ms ends
        // the wait.
        row("silent server", {"<silent>"}, false, 1, "/Register.html", false, 200);
        row("refused port", {}, false, 0, "", true);
    }
    // Presses Finish once and compares the box, the state of the dialog and the bytes received
    // with the row. The two outcomes differ in more than text: success closes the wizard, failure
    // leaves it open on page 3.
    void Finish() {
        QFETCH(QStringList, answers);
        QFETCH(bool, refused);
        QFETCH(int, timeoutMs);
        QFETCH(bool, success);
        QFETCH(int, requests);
        QFETCH(QByteArray, lastTarget);

        std::vector<LocalHttpServer::Answer> script;
        for (const QString &answer : answers)
            script.push_back(answer == "<silent>" ? LocalHttpServer::Silent()
                                                  : LocalHttpServer::Reply(answer.toStdString()));
        LocalHttpServer server(script);
        // A refused row still has its server running, whose empty list shows that nothing was sent
        // there.
        const quint16 port = refused ? LocalHttpServer::RefusedPort() : server.Port();
        Wizard w(port, std::chrono::milliseconds(timeoutMs));
        w.Click("cmdNext");
        QTest::keyClicks(w.Edit("txtName"), QStringLiteral("Ann"));
        w.Click("cmdNext");
        QTest::keyClicks(w.Edit("txtEMail"), QStringLiteral("ann@mail.example"));
        w.Click("cmdFinish");

        // Whatever the outcome, the wait cursor has to be gone when the click returns.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(w.prompts.Boxes.size(), std::size_t(1));
        const RecordingPrompts::Box &box = w.prompts.Boxes.front();
        if (success) {
            QCOMPARE(box.Caption, QStringLiteral("Registration Successful"));
            QCOMPARE(box.Text, QStringLiteral("Your registration information has been sent!"));
            QCOMPARE(box.Icon, PromptIcon::Information);
            // On success the wait cursor is taken away before the box appears; on failure the box
            // comes up while it is still on.
            QVERIFY(!box.WaitCursorOn);
            QCOMPARE(w.dlg->result(), int(QDialog::Accepted));
            QVERIFY(!w.dlg->isVisible());
        } else {
            QCOMPARE(box.Caption, QStringLiteral("Connection Failed"));
            QCOMPARE(box.Text, LoadWizardString(IDS_CONNECTION_FAILED));
            QCOMPARE(box.Icon, PromptIcon::Exclamation);
            QVERIFY(box.WaitCursorOn);
            QVERIFY(w.dlg->isVisible());
            // Staying on the last page lets the user press Finish again with the fields still
            // filled.
            QCOMPARE(w.dlg->Page(), 3);
        }

        const std::vector<std::string> sent = server.Requests();
        QCOMPARE(int(sent.size()), requests);
        // The block goes out in full with each redirected request too. Fields left empty, such as
        // the company, have no line.
        const std::string block = "User-Agent: RegisterKelo\r\n"
                                  "RegKelo-Product: Widget Pro\r\n"
                                  "RegKelo-Version: 2.1\r\n"
                                  "RegKelo-LocalDate: 04/03/1999 19:12:27\r\n"
                                  "RegKelo-Name: Ann\r\n"
                                  "RegKelo-EMail: ann@mail.example\r\n"
                                  "RegKelo-NoSend: 0\r\n"
                                  "RegKelo-KeloLetter: 1\r\n"
                                  "\r\n";
        // The port is named because it is not 80.
        const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
        for (std::size_t i = 0; i < sent.size(); ++i) {
            // The first request goes to the fixed path; the ones after it share one target, since
            // a row redirects to the same path throughout.
            const std::string target = i == 0 ? "/Register.html" : lastTarget.toStdString();
            QCOMPARE(sent[i], "GET " + target + " HTTP/1.0\r\n" + host + block);
        }
    }

    // The build's server and the one-minute limit, unless a test build is told otherwise.
    void ServerComesFromTheBuildOrTheTestSwitch() {
        // Read before the two variables are set below, so these are the values of the build.
        const ServerSettings built = DefaultServerSettings();
        QCOMPARE(built.Host, QString::fromUtf8(Settings::RegistrationHost));
        QCOMPARE(built.Port, quint16(80));
        QCOMPARE(built.Timeout, std::chrono::milliseconds(60000));

        TestSupport::ScopedEnv server("REGISTERKELO_SERVER", "127.0.0.1:4567");
        TestSupport::ScopedEnv timeout("REGISTERKELO_TIMEOUT_MS", "250");
        // Asked for again, because the first result is a copy that the variables no longer change.
        const ServerSettings test = DefaultServerSettings();
        QCOMPARE(test.Host, QStringLiteral("127.0.0.1"));
        QCOMPARE(test.Port, quint16(4567));
        QCOMPARE(test.Timeout, std::chrono::milliseconds(250));
    }

    void SecondPressSendsAFreshRequest() {
        LocalHttpServer server({LocalHttpServer::Reply("HTTP/1.0 404 Not Found\r\n\r\n"),
                                LocalHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\n")});
        Wizard w(server.Port());
        int presses = 0;
        // The clock moves on by five seconds each time it is asked: 19:12:27 at first, then
        // 19:12:32. It has to be asked once for each press, or the second date would be later
        // still.
        w.dlg->Clock([&presses] { return Evening.addSecs(5 * presses++); });
        w.Click("cmdNext");
        w.Click("cmdNext");
        w.Click("cmdFinish");
        // The 404 leaves the wizard on page 3, which is what makes the second press possible.
        QCOMPARE(w.dlg->Page(), 3);
        w.Click("cmdFinish");
        QCOMPARE(w.dlg->result(), int(QDialog::Accepted));
        QCOMPARE(w.prompts.Boxes.size(), std::size_t(2));
        QCOMPARE(w.prompts.Boxes[0].Caption, QStringLiteral("Connection Failed"));
        QCOMPARE(w.prompts.Boxes[1].Caption, QStringLiteral("Registration Successful"));
        const std::vector<std::string> sent = server.Requests();
        QCOMPARE(sent.size(), std::size_t(2));
        QVERIFY(sent[0].find("RegKelo-LocalDate: 04/03/1999 19:12:27\r\n") != std::string::npos);
        // The new time shows that the headers were built again and not kept from the failed try.
        QVERIFY(sent[1].find("RegKelo-LocalDate: 04/03/1999 19:12:32\r\n") != std::string::npos);
    }
};

// Supplies a main that creates the Qt application and runs the private slots as tests. The moc
// file is included after it because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(tst_CWizardDlg)
#include "tst_CWizardDlg.moc"
