#include <cstdlib>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QString>
#include <QTimer>

#include "Project.h"
#include "QtUiHooks.h"
#include "Settings.h"
#include "SorvaneVersion.h"
#include "frmMain.h"
#include "mdlError.h"
#include "mdlMain.h"

namespace Sorvane {

namespace {

// Tests start the program with this variable naming a file: the program then
// closes its window as soon as its event loop runs and leaves its start-up
// state in that file.
constexpr const char *QuitAfterStartVariable = "SORVANE_QUIT_AFTER_START";

void QuitAfterStart(frmMain &window, const std::string &reportFile) {
    QTimer::singleShot(0, &window, [&window, reportFile] {
        std::ofstream report(reportFile, std::ios::binary | std::ios::trunc);
        report << "State=" << GetProject()->State() << "\n"
               << "HelpFile=" << ProgramErrors().HelpFile << "\n";
        window.close();
    });
}

// The program's entry: the help file, the first project, the settings, then
// the main window, shown without waiting. Returns the window, or nothing
// when start-up failed (the failure has been shown).
std::unique_ptr<frmMain> Main() {
    try {
        ProgramErrors().HelpFile =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/SorvaneKelo.chm"))
                .toStdString();
        GetProject()->Init();
        GetSettings().Load();
        auto window = std::make_unique<frmMain>();
        window->show();
        return window;
    } catch (...) {
        ShowError();
        return nullptr;
    }
}

} // namespace

} // namespace Sorvane

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(Sorvane::Version::CompanyName));
    QApplication::setApplicationName(QString::fromUtf8(Sorvane::Version::ProductName));

    Sorvane::QtUiHooks hooks;
    Sorvane::SetUiHooks(&hooks);
    int exitCode = EXIT_FAILURE;
    if (std::unique_ptr<Sorvane::frmMain> window = Sorvane::Main()) {
        if (const char *report = std::getenv(Sorvane::QuitAfterStartVariable))
            Sorvane::QuitAfterStart(*window, report);
        exitCode = app.exec();
    }
    Sorvane::SetUiHooks(nullptr);
    return exitCode;
}
