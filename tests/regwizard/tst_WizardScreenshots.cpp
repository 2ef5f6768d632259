#include "CWizardApp.h"
#include "CWizardDlg.h"
#include "WizardPrompts.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace RegisterKelo;

// Pictures of the three pages on a real X server, for people to look at;
// nothing is compared.
class tst_WizardScreenshots : public QObject {
    Q_OBJECT

private slots:
    void ThreePages() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under xvfb-run)");
        QVERIFY(QDir().mkpath(REGISTERKELO_SCREENSHOT_DIR));

        CWizardApp app;
        app.m_strName = QStringLiteral("Sorvane");
        app.m_strVersion = QStringLiteral("1.0");
        QtWizardPrompts prompts;
        CWizardDlg dlg(app, prompts);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        auto shoot = [&dlg](int page) {
            QTest::qWait(100);
            const QString file =
                QStringLiteral(REGISTERKELO_SCREENSHOT_DIR "/RegisterKelo-page%1.png").arg(page);
            return dlg.grab().save(file);
        };
        QVERIFY(shoot(1));
        QTest::mouseClick(dlg.findChild<QPushButton *>("cmdNext"), Qt::LeftButton);
        QTest::keyClicks(dlg.findChild<QLineEdit *>("txtName"), QStringLiteral("Ann Lee"));
        QTest::keyClicks(dlg.findChild<QLineEdit *>("txtCity"), QStringLiteral("Leeds"));
        QVERIFY(shoot(2));
        QTest::mouseClick(dlg.findChild<QPushButton *>("cmdNext"), Qt::LeftButton);
        QVERIFY(shoot(3));
        dlg.reject();
    }
};

QTEST_MAIN(tst_WizardScreenshots)
#include "tst_WizardScreenshots.moc"
