#include <filesystem>

#include <QDir>
#include <QProcess>
#include <QtTest>

#include "TempDir.h"

// Starts the real program the way a user does and lets it quit as soon as
// its window is up.
class tst_Sorvane : public QObject {
    Q_OBJECT

private slots:
    void StartsWithAFreshProjectAndQuitsCleanly() {
        TestSupport::IsolatedSettings settings;
        const std::string report = settings.Dir() / "start-up.txt";

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SORVANE_QUIT_AFTER_START", QString::fromStdString(report));
        program.setProcessEnvironment(env);
        program.start(SORVANE_PROGRAM, {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString state = QString::fromStdString(TestSupport::ReadAll(report));
        const QString helpFile =
            QFileInfo(SORVANE_PROGRAM).absolutePath() + QStringLiteral("/SorvaneKelo.chm");
        QCOMPARE(state, QString("State=0\nHelpFile=%1\n").arg(helpFile));

        // Loading the settings at start-up stores nothing.
        const std::filesystem::path store = settings.Dir() / "config";
        QVERIFY(!std::filesystem::exists(store) || std::filesystem::is_empty(store) ||
                std::filesystem::is_empty(store / "Quorvant/Sorvane"));
    }
};

QTEST_MAIN(tst_Sorvane)
#include "tst_Sorvane.moc"
