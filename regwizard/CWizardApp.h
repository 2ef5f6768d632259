#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace RegisterKelo {

// The wizard program: reads the product's name and version from the INI file
// named after "/D:" and, when both are there, runs the wizard.
class CWizardApp {
public:
    // Runs the whole program; returns false, so that the program then ends.
    // Nothing touches the window system before the product is known, so a
    // start without one ends quietly even where there is no display.
    bool InitInstance(int &argc, char **argv);

    // Fills the product's name and version from the command line's INI file;
    // true when both are there.
    bool ReadAppInfo();

    // The arguments after the program, joined by single blanks.
    QString m_strCommandLine;
    QString m_strName;    // at most 99 characters
    QString m_strVersion; // at most 24 characters
};

extern CWizardApp theApp;

// The command line as the wizard reads it: the arguments after the program,
// joined by single blanks (the shell has already split and unquoted them).
QString CommandLineFromArguments(const QStringList &arguments);

// The INI path named after the first "/D:", with one leading and then one
// trailing double quote removed; nothing when there is no "/D:".
std::optional<QString> IniPathFromCommandLine(const QString &commandLine);

} // namespace RegisterKelo
