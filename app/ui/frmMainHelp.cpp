// The Help menu and the help key: the help page in the desktop's browser,
// and the About box.
#include "frmMain.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

#include "Launcher.h"
#include "Paths.h"
#include "frmAbout.h"
#include "mdlLibraryUI.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"

namespace Sorvane {

void frmMain::ConnectHelpKey() {
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { Handle([this] { ShowHelpContents(); }); });
}

void frmMain::OnMnuHelpContents() { ShowHelpContents(); }

void frmMain::ShowHelpContents() {
    const std::string &helpFile = ProgramErrors().HelpFile;
    const QUrl page = HelpPageUrl(helpFile, 0);
    const std::string path = page.toLocalFile().toStdString();
    std::string message;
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
    GetUiHooks().MessageBox(message, vbOKOnly | vbExclamation, ProgramErrors().Title, {}, 0);
}

void frmMain::OnMnuHelpAbout() {
    frmAbout about(this);
    ShowModal(about, this);
}

} // namespace Sorvane
