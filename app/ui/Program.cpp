#include "Program.h"

#include <cstdlib>

#include <QApplication>
#include <QStringList>

#include "EndSignals.h"
#include "EventHandler.h"
#include "QtUiHooks.h"
#include "SorvaneVersion.h"
#include "frmMain.h"
#include "mdlLibraryUI.h"
#include "print/RunTempFolder.h"
#include "project/Project.h"
#include "project/Settings.h"
#include "project/mdlMain.h"
#include "services/mdlError.h"

namespace Sorvane {

std::unique_ptr<frmMain> Main(const std::string &commandLine) {
    std::unique_ptr<frmMain> shown;
    // A window that fails to start is gone before the error shows.
    Handle([&] {
        ProgramErrors().HelpFile =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/SorvaneKelo.chm"))
                .toStdString();
        GetProject()->Init();
        GetSettings().Load();
        // Listings an earlier run left for its viewer, now that it is gone.
        RunTempFolder::RemoveLeftFolders();
        auto window = std::make_unique<frmMain>();
        window->Form_Load(commandLine);
        window->show();
        shown = std::move(window);
    });
    return shown;
}

int RunProgram(int &argc, char **argv, const std::function<void()> &starting) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(Version::CompanyName));
    QApplication::setApplicationName(QString::fromUtf8(Version::ProductName));

    QtUiHooks hooks;
    SetUiHooks(&hooks);
    int exitCode = EXIT_FAILURE;
    // The shell has already split the command line and removed its quotes;
    // Qt has taken its own options. The rest is joined back as it came.
    const std::string commandLine = QApplication::arguments().mid(1).join(u' ').toStdString();
    if (starting)
        starting();
    // A logout or shutdown closes the window as the close box would, but
    // without a question nobody is there to answer. One that comes while the
    // window is still loading (the recent-projects chooser may be open) ends
    // the load's loops first, then closes the window the same way.
    std::unique_ptr<frmMain> window;
    bool ending = false;
    const EndSignals ends([&window, &ending] {
        ending = true;
        if (window)
            window->CloseWithoutAsking();
        else
            QCoreApplication::exit(0);
    });
    window = Main(commandLine);
    if (window && ending) {
        window->CloseWithoutAsking();
        exitCode = EXIT_SUCCESS;
    } else if (window) {
        exitCode = app.exec();
    }
    // The listings kept for the viewer go with the program.
    RunTempFolder::RemoveKeptFolders();
    SetUiHooks(nullptr);
    return exitCode;
}

} // namespace Sorvane
