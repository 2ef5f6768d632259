// The Help menu and the help key: the help page in the desktop's browser,
// and the About box.
#include "frmMain.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

#include "EventHandler.h"
#include "Launcher.h"
#include "Paths.h"
#include "frmAbout.h"
#include "mdlLibraryUI.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

namespace Sorvane {

void frmMain::ConnectHelpKey() {
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { Handle([this] { ShowHelpContents(); }); });
}

void frmMain::OnMnuHelpContents() { ShowHelpContents(); }

void frmMain::ShowHelpContents() { ShowHelp(ProgramErrors().HelpFile, 0); }

void frmMain::OnMnuHelpAbout() {
    frmAbout about(this);
    ShowModal(about, this);
}

} // namespace Sorvane
