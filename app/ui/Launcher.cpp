#include "Launcher.h"

#include <QDesktopServices>
#include <QProcess>

#include "QtUiHooks.h"

namespace Sorvane {

namespace {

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
    if (helpContext != 0)
        page.setFragment(QString::number(helpContext));
    return page;
}

bool OpenHelp(const std::string &helpFile, int helpContext) {
    return GetLauncher().OpenUrl(HelpPageUrl(helpFile, helpContext));
}

} // namespace Sorvane
