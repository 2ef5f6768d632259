#pragma once

#include <string>

#include <QString>
#include <QUrl>

namespace Sorvane {

// What the program hands to the desktop: pages for the browser and programs
// started without waiting. Each call says whether the desktop took it.
class Launcher {
public:
    virtual ~Launcher() = default;

    virtual bool OpenUrl(const QUrl &url) = 0;
    virtual bool StartProgram(const QString &path) = 0;
};

// The desktop's own: the default browser and a detached process.
class QtLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl &url) override;
    bool StartProgram(const QString &path) override;
};

// The installed launcher; the desktop's own when none is installed.
Launcher &GetLauncher();
// Installs a launcher; pass nullptr to go back to the desktop's own. The
// caller keeps ownership and must uninstall before the launcher dies.
void SetLauncher(Launcher *launcher);

// The program's help page for a help file, at a topic when helpContext is
// not 0 (the page's anchor of that number).
QUrl HelpPageUrl(const std::string &helpFile, int helpContext);
// Every way to help: opens the page, or says why it could not and where the
// page is, so the user can open it by hand.
void ShowHelp(const std::string &helpFile, int helpContext);

} // namespace Sorvane
