#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QtTest>

#include "Registry.h"
#include "TempDir.h"

// Starts the real program the way a user does and closes it as soon as its
// window is up.
class tst_Sorvane : public QObject {
    Q_OBJECT

    // Runs the program with the arguments; returns its start-up report.
    static QString Run(const TestSupport::IsolatedSettings &settings, const QStringList &args,
                       const QString &folder = {}, const QString &temp = {}) {
        const std::string report = settings.Dir() / "start-up.txt";
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SORVANE_QUIT_AFTER_START", QString::fromStdString(report));
        if (!temp.isEmpty())
            env.insert("TEMP", temp);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder);
        program.start(SORVANE_QUIT_AFTER_START_PROGRAM, args);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit ||
            program.exitCode() != 0)
            return QStringLiteral("program failed: ") + program.readAllStandardError();
        return QString::fromStdString(TestSupport::ReadAll(report));
    }

    // Runs the program until its window is up (and has done the Save As
    // asked for), then sends it signal; returns how the program ended.
    static QString RunUntilSignal(const TestSupport::IsolatedSettings &settings,
                                  const QStringList &args, int signal, const QString &saveAs = {}) {
        const std::string ready = settings.Dir() / "ready.txt";
        std::filesystem::remove(ready);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SORVANE_READY", QString::fromStdString(ready));
        env.insert("SORVANE_SAVE_AS", saveAs);
        program.setProcessEnvironment(env);
        program.start(SORVANE_UNTIL_SIGNAL_PROGRAM, args);
        for (int waits = 0; waits < 1200 && !std::filesystem::exists(ready); ++waits)
            if (program.waitForFinished(50))
                return QStringLiteral("ended before the signal: ") + program.readAllStandardError();
        if (!std::filesystem::exists(ready)) {
            program.kill();
            program.waitForFinished(10000);
            return QStringLiteral("never came up");
        }
        ::kill(static_cast<pid_t>(program.processId()), signal);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished(10000);
            return QStringLiteral("still running after the signal");
        }
        if (program.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("killed by the signal");
        return QStringLiteral("exit %1").arg(program.exitCode());
    }

    static QString HelpFile() {
        return QFileInfo(SORVANE_QUIT_AFTER_START_PROGRAM).absolutePath() +
               QStringLiteral("/SorvaneKelo.chm");
    }

    static Kelo::Registry Settings() {
        Kelo::Registry settings;
        settings.Path("Software\\Quorvant\\Sorvane");
        return settings;
    }

private slots:
    // The chooser comes up before the window shows; closed with Cancel it
    // leaves no project, and the store keeps only the window's settings and
    // the chooser's column widths.
    void StartsWithTheChooserAndKeepsOnlyTheWindowsSettings() {
        TestSupport::IsolatedSettings settings;
        QCOMPARE(Run(settings, {}), QString("State=0\nHelpFile=%1\nTitle=Sorvane\nChoosers=1\n"
                                            "Sections=frmMRU\nValues=\nBoxes=\n")
                                        .arg(HelpFile()));
        QCOMPARE(Settings().ReadAllSubKeys(""), (std::vector<std::string>{"frmMRU", "frmMain"}));
        QCOMPARE(Settings().ReadAllSubKeys("frmMRU"), std::vector<std::string>{"lvw"});
        QVERIFY(!Settings().ReadAllValueNames(""));
    }

    void OpensTheProjectNamedAfterQtsOwnOptions() {
        TestSupport::IsolatedSettings settings;
        const QString sample = QStringLiteral(SORVANE_SAMPLE_PROJECT);
        const QString report = Run(settings, {"-platform", "offscreen", sample});
        QVERIFY2(report.startsWith("State=2\n"), qPrintable(report));
        QVERIFY2(report.contains("\nTitle=" + sample.chopped(4) + " - Sorvane\nChoosers=0\n"),
                 qPrintable(report));
        QCOMPARE(Settings().ReadString("frmMain\\MRU", "F1", ""), sample.toStdString());
    }

    // The project named is said to be missing, by its name, before the
    // chooser offers the others.
    void AMissingOrQuotedPathShowsTheChooser() {
        const QString sample = QStringLiteral(SORVANE_SAMPLE_PROJECT);
        for (const QString &argument : {sample + ".gone", "\"" + sample + "\""}) {
            TestSupport::IsolatedSettings settings;
            const QString report = Run(settings, {argument});
            QVERIFY2(report.startsWith("State=0\n"), qPrintable(report));
            QVERIFY2(report.contains("\nChoosers=1\n"), qPrintable(report));
            QVERIFY2(report.contains(
                         QString("\nBoxes=error The project %1 was not found.;\n").arg(argument)),
                     qPrintable(report));
        }
    }

    // A start takes the listing folders an earlier run left behind for its
    // viewer; one a running program still holds, and anything the program
    // did not make, stay.
    void AtStartTheListingFoldersEarlierRunsLeftGo() {
        TestSupport::IsolatedSettings settings;
        TestSupport::TempDir temp;
        for (const char *name : {"~svk1.tmp", "~svk2.tmp", "~svk3.tmp"}) {
            std::filesystem::create_directories(temp / name);
            TestSupport::WriteAll(temp / name + "/App.rtf", "{\\rtf1 listing}");
        }
        TestSupport::WriteAll(temp / "~svk1.tmp/~svk.run", "Sorvane 1\n");
        TestSupport::WriteAll(temp / "~svk2.tmp/~svk.run", "Sorvane 2\n");
        // This test is the running program that holds the second.
        const int held = ::open((temp / "~svk2.tmp/~svk.run").c_str(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(::flock(held, LOCK_EX), 0);

        const QString report = Run(settings, {}, {}, QString::fromStdString(temp.Path()));
        ::close(held);

        QVERIFY2(report.startsWith("State=0\n"), qPrintable(report));
        QVERIFY(!std::filesystem::exists(temp / "~svk1.tmp"));
        QVERIFY(std::filesystem::exists(temp / "~svk2.tmp/App.rtf"));
        QVERIFY(std::filesystem::exists(temp / "~svk3.tmp/App.rtf"));
    }

    // A logout or a shutdown (SIGTERM, SIGHUP) ends the program as a close
    // that asks nothing: the recent projects, changed by the open and the
    // Save As, and the window's settings are in the store for the next start.
    void AnEndingSignalKeepsTheRecentProjectsAndTheWindowsSettings() {
        const QString sample = QStringLiteral(SORVANE_SAMPLE_PROJECT);
        for (const int signal : {SIGTERM, SIGHUP}) {
            TestSupport::IsolatedSettings settings;
            const QString saved = QString::fromStdString(settings.Dir() / "Saved.svk");
            for (const QString &saveAs : {QString(), saved}) {
                const QString how = QString::number(signal) + " " + saveAs;
                QCOMPARE(RunUntilSignal(settings, {sample}, signal, saveAs), QString("exit 0"));
                const std::string first = (saveAs.isEmpty() ? sample : saved).toStdString();
                QCOMPARE(Settings().ReadString("frmMain\\MRU", "F1", ""), first);
                QCOMPARE(Settings().ReadString("frmMain\\MRU", "F2", ""),
                         saveAs.isEmpty() ? std::string() : sample.toStdString());
                const auto values = Settings().ReadAllValueNames("frmMain");
                QVERIFY2(values &&
                             std::find(values->begin(), values->end(), "Splitter") != values->end(),
                         qPrintable(how));
            }
        }
    }

    void JoinsAPathSplitIntoTwoArguments() {
        TestSupport::IsolatedSettings settings;
        const std::string path = settings.Dir() / "my project.svk";
        TestSupport::WriteAll(path, "[Main]\nName=Sorvane\nVersion=1.0.0\n[Files]\nCount=0\n");
        const QString report =
            Run(settings, {QString::fromStdString(settings.Dir() / "my"), "project.svk"});
        QVERIFY2(report.startsWith("State=2\n"), qPrintable(report));
    }

    void RemembersARelativePathInFull() {
        TestSupport::IsolatedSettings settings;
        const QFileInfo sample(SORVANE_SAMPLE_PROJECT);
        const QString report = Run(settings, {"./" + sample.fileName()}, sample.absolutePath());
        QVERIFY2(report.startsWith("State=2\n"), qPrintable(report));
        QCOMPARE(Settings().ReadString("frmMain\\MRU", "F1", ""),
                 sample.absoluteFilePath().toStdString());
    }
};

QTEST_MAIN(tst_Sorvane)
#include "tst_Sorvane.moc"
