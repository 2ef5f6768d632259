#include "CWizardApp.h"
#include "RegistrationRequest.h"
#include "TempDir.h"

#include <QProcess>
#include <QtTest>

using RegisterKelo::CWizardApp;

// What the wizard makes of its command line and INI file: read in place, and
// through the real program, which must end without a word or a window when
// it has no product, even where there is no display.
class tst_RegisterKelo : public QObject {
    Q_OBJECT

    // Every row writes its INI bytes to `file` inside a fresh folder; "{dir}"
    // in the arguments stands for that folder. An empty name means the wizard
    // ends silently.
    static void AddRows() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("productLine");

        const QByteArray good = "[App]\r\nName=Widget Pro\r\nVersion=2.1\r\n";
        auto silent = [](const char *row, QStringList arguments, QByteArray ini,
                         QString file = QStringLiteral("r.ini")) {
            QTest::newRow(row) << arguments << file << ini << QString() << QString()
                               << QByteArray();
        };
        auto shown = [](const char *row, QStringList arguments, QByteArray ini, QString name,
                        QString version, QByteArray productLine, QString file = "r.ini") {
            QTest::newRow(row) << arguments << file << ini << name << version << productLine;
        };
        const QByteArray widgetLine = "RegKelo-Product: Widget Pro\r\n";

        silent("no arguments", {}, good);
        silent("switch in lower case", {"/d:{dir}/r.ini"}, good);
        silent("switch at the end", {"/D:"}, good);
        silent("further argument", {"/D:{dir}/r.ini", "extra"}, good);
        silent("two pairs of quotes", {"/D:\"\"{dir}/r.ini\"\""}, good);
        silent("file missing", {"/D:{dir}/missing.ini"}, good);
        silent("a folder", {"/D:{dir}"}, good);
        silent("empty file", {"/D:{dir}/r.ini"}, "");
        silent("binary file", {"/D:{dir}/r.ini"},
               QByteArray("\x7f"
                          "ELF\x02\x01\x00\xff[\x00\x9c",
                          11));
        silent("no App section", {"/D:{dir}/r.ini"}, "[Other]\nName=Widget Pro\nVersion=2.1\n");
        silent("Name missing", {"/D:{dir}/r.ini"}, "[App]\nVersion=2.1\n");
        silent("Version missing", {"/D:{dir}/r.ini"}, "[App]\nName=Widget Pro\n");
        silent("Name empty", {"/D:{dir}/r.ini"}, "[App]\nName=   \nVersion=2.1\n");
        silent("Version only quotes", {"/D:{dir}/r.ini"}, "[App]\nName=Widget Pro\nVersion=\"\"\n");
        silent("key in a later section", {"/D:{dir}/r.ini"},
               "[App]\nName=Widget Pro\n[Other]\nVersion=2.1\n");

        shown("quotes reaching the program", {"/D:\"{dir}/r.ini\""}, good, "Widget Pro", "2.1",
              widgetLine);
        shown("switch after another argument", {"-x", "/D:{dir}/r.ini"}, good, "Widget Pro", "2.1",
              widgetLine);
        shown("path with a blank in two arguments", {"/D:{dir}/my", "dir/r.ini"}, good,
              "Widget Pro", "2.1", widgetLine, "my dir/r.ini");
        shown("section and key in other letter case", {"/D:{dir}/r.ini"},
              "[app]\nname=Widget Pro\nVERSION=2.1\n", "Widget Pro", "2.1", widgetLine);
        shown("blanks, tabs and quotes around the value", {"/D:{dir}/r.ini"},
              "[App]\nName = \t\"Widget Pro\" \nVersion=\t2.1\n", "Widget Pro", "2.1", widgetLine);
        shown("byte-order mark, CR line ends and comments", {"/D:{dir}/r.ini"},
              "\xEF\xBB\xBF; installed by setup\r[App]\r;Name=Commented\rName=Widget Pro\r"
              "Version=2.1\r",
              "Widget Pro", "2.1", widgetLine);
        shown("first match wins", {"/D:{dir}/r.ini"},
              "[App]\nName=Widget Pro\nName=Second\nVersion=2.1\n[App]\nName=Third\n", "Widget Pro",
              "2.1", widgetLine);
        shown("long name and version cut", {"/D:{dir}/r.ini"},
              "[App]\nName=" + QByteArray(120, 'n') + "\nVersion=" + QByteArray(30, 'v') + "\n",
              QString(99, u'n'), QString(24, u'v'),
              "RegKelo-Product: " + QByteArray(99, 'n') + "\r\n");
        shown("name holding the marker", {"/D:{dir}/r.ini"},
              "[App]\nName=Kit %APPNAME% One\nVersion=3\n", "Kit %APPNAME% One", "3",
              "RegKelo-Product: Kit %APPNAME% One\r\n");
        shown("Windows-1252 text", {"/D:{dir}/r.ini"}, "[App]\nName=Caf\xe9 \x80\nVersion=1\n",
              QString::fromUtf8("Caf\u00e9 \u20ac"), "1", "RegKelo-Product: Caf\xe9 \x80\r\n");
        shown("UTF-8 text", {"/D:{dir}/r.ini"}, "[App]\nName=Caf\xc3\xa9\nVersion=1\n",
              QString::fromUtf8("Caf\u00e9"), "1", "RegKelo-Product: Caf\xe9\r\n");
        shown("control character", {"/D:{dir}/r.ini"}, "[App]\nName=Widget\x01Pro\nVersion=2.1\n",
              QStringLiteral("Widget\x01Pro"), "2.1", widgetLine);
    }

    struct Prepared {
        TestSupport::TempDir Dir;
        QStringList Arguments;
    };

    static void Prepare(Prepared &prepared) {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QByteArray, ini);
        const QString dir = QString::fromStdString(prepared.Dir.Path().string());
        TestSupport::WriteAll(prepared.Dir.Path() / file.toStdString(), ini.toStdString());
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("{dir}"), dir);
        prepared.Arguments = arguments;
    }

private slots:
    void ReadsTheProduct_data() { AddRows(); }
    void ReadsTheProduct() {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QByteArray, productLine);
        Prepared prepared;
        Prepare(prepared);

        CWizardApp app;
        app.m_strCommandLine = RegisterKelo::CommandLineFromArguments(prepared.Arguments);
        QCOMPARE(app.ReadAppInfo(), !name.isEmpty());
        if (name.isEmpty())
            return;
        QCOMPARE(app.m_strName, name);
        QCOMPARE(app.m_strVersion, version);
        QCOMPARE(RegisterKelo::HeaderLine("Product", app.m_strName), productLine);
    }

    void Program_data() { AddRows(); }
    void Program() {
        QFETCH(QString, name);
        Prepared prepared;
        Prepare(prepared);
        const QString report = QString::fromStdString(prepared.Dir / "title.txt");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REGISTERKELO_QUIT_AFTER_START", report);
        if (name.isEmpty()) {
            // With no display at all, touching the window system would fail loudly.
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
            env.remove("QT_QPA_PLATFORM");
        } else {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(REGISTERKELO_PROGRAM, prepared.Arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        if (name.isEmpty()) {
            QCOMPARE(program.readAllStandardOutput(), QByteArray());
            QCOMPARE(program.readAllStandardError(), QByteArray());
            QVERIFY(!QFile::exists(report));
        } else {
            QFile title(report);
            QVERIFY(title.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(title.readAll()), name + " Registration Wizard");
        }
    }
};

QTEST_GUILESS_MAIN(tst_RegisterKelo)
#include "tst_RegisterKelo.moc"
