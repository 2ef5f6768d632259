/*
 * Turns the program's arguments into a running wizard, or into a quiet end when no product is
 * named. InitInstance joins the arguments into one command line, and ReadAppInfo finds the INI
 * path in it and stores the shortened name and version in the app object. The dialog reads those
 * two fields, so they must be filled before it is constructed.
 */
#include "CWizardApp.h"

#include "CWizardDlg.h"
#include "ProfileReader.h"
#include "WizardPrompts.h"

#include <QApplication>

#ifdef REGISTERKELO_TEST_HOOKS
#include <QFile>
#include <QTimer>
#endif

namespace RegisterKelo {

CWizardApp theApp;

namespace {

constexpr qsizetype MaxNameLength = 99;
constexpr qsizetype MaxVersionLength = 24;

// The first characters of a text, never cutting a character in two.
QString LeftCharacters(const QString &text, qsizetype count) {
    // Counts UTF-16 units while taken counts characters: a surrogate pair adds 2, a lone high
    // surrogate at the end only 1, so units never passes the text's size.
    qsizetype units = 0;
    for (qsizetype taken = 0; units < text.size() && taken < count; ++taken)
        units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.first(units);
}

#ifdef REGISTERKELO_TEST_HOOKS
// Test builds can quit the wizard as soon as it shows, writing its title to
// the file the variable names, so a test sees which product it opened for.
void QuitAfterStartIfAsked(CWizardDlg &dlg) {
    const QString report = qEnvironmentVariable("REGISTERKELO_QUIT_AFTER_START");
    if (report.isEmpty())
        return;
    QTimer::singleShot(0, &dlg, [&dlg, report] {
        QFile file(report);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(dlg.windowTitle().toUtf8());
        dlg.reject();
    });
}
#endif

} // namespace

QString CommandLineFromArguments(const QStringList &arguments) { return arguments.join(u' '); }

std::optional<QString> IniPathFromCommandLine(const QString &commandLine) {
    const qsizetype at = commandLine.indexOf(QStringLiteral("/D:"), 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    // Takes everything after "/D:", blanks included, so the path has to come last; the arguments
    // /D:C:\My and App.ini give C:\My App.ini.
    QString path = commandLine.sliced(at + 3);
    if (path.startsWith(u'"'))
        path.remove(0, 1);
    if (path.endsWith(u'"'))
        path.chop(1);
    return path;
}

bool CWizardApp::ReadAppInfo() {
    const std::optional<QString> path = IniPathFromCommandLine(m_strCommandLine);
    if (!path)
        return false;
    m_strName = LeftCharacters(GetProfileString(*path, u"App", u"Name"), MaxNameLength);
    m_strVersion = LeftCharacters(GetProfileString(*path, u"App", u"Version"), MaxVersionLength);
    return !m_strName.isEmpty() && !m_strVersion.isEmpty();
}

bool CWizardApp::InitInstance(int &argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    m_strCommandLine = CommandLineFromArguments(arguments);
    if (!ReadAppInfo())
        return false;

    // QApplication removes the options it knows from argc and argv, so the arguments are collected
    // before it. Declared first, it is destroyed last, after the dialog.
    QApplication application(argc, argv);
    QtWizardPrompts prompts;
    CWizardDlg dlg(*this, prompts);
#ifdef REGISTERKELO_TEST_HOOKS
    QuitAfterStartIfAsked(dlg);
#endif
    dlg.exec();
    return false;
}

} // namespace RegisterKelo
