/*
 * Passes pages and programs to whichever launcher is installed, or to the desktop's when there is
 * none. ShowHelp builds the page's address, tries it through that launcher and falls back to a
 * message.
 */
#include "Launcher.h"

#include <QDesktopServices>
#include <QProcess>

#include "Paths.h"
#include "QtUiHooks.h"
#include "services/Messages.h"

namespace Sorvane {

namespace {

// Not owned; null means the desktop's own launcher.
Launcher *mInstalled = nullptr;

} // namespace

bool QtLauncher::OpenUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool QtLauncher::StartProgram(const QString &path) { return QProcess::startDetached(path, {}); }

Launcher &GetLauncher() {
    static QtLauncher desktop;
    return mInstalled ? *mInstalled : desktop;
}

void SetLauncher(Launcher *launcher) { mInstalled = launcher; }

QUrl HelpPageUrl(const std::string &helpFile, int helpContext) {
    QUrl page = QUrl::fromLocalFile(QtUiHooks::HtmlHelpPage(helpFile));
    // Topic 12 makes the address end in "#12".
    if (helpContext != 0)
        page.setFragment(QString::number(helpContext));
    return page;
}

void ShowHelp(const std::string &helpFile, int helpContext) {
    const QUrl page = HelpPageUrl(helpFile, helpContext);
    // toLocalFile leaves the fragment out, so the messages show a plain path the user can open.
    const std::string path = page.toLocalFile().toStdString();
    std::string message;
    // Looked up first, so that a missing page is not blamed on the lack of a browser.
    if (!Kelo::HelpFileExists(helpFile))
        message = "The help page " + path + " cannot be opened: it was not found.";
    else if (!GetLauncher().OpenUrl(page))
        // The desktop had nothing to show web pages with; the page itself is
        // there for any program the user has.
        message = "No program to show web pages was found. To read the help, open this page "
                  "by hand:\n\n" +
                  path;
    else
        return;
    Tell(message, vbCritical);
}

} // namespace Sorvane
