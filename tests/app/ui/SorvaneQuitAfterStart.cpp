// The real program, for the start-up test: once its window is up it writes
// a report of its start-up state to the file named by SORVANE_QUIT_AFTER_START
// and closes the window, as a user would with the close box.
#include <cstdlib>
#include <fstream>
#include <string>

#include <QTimer>

#include "Program.h"
#include "Project.h"
#include "Registry.h"
#include "SettingsRegistry.h"
#include "frmMain.h"
#include "mdlError.h"
#include "mdlMain.h"

namespace {

std::string Joined(const std::optional<std::vector<std::string>> &names) {
    std::string text;
    for (const std::string &name : names.value_or(std::vector<std::string>{}))
        text += (text.empty() ? "" : ",") + name;
    return text;
}

void ReportAndClose(Sorvane::frmMain &window) {
    const char *reportFile = std::getenv("SORVANE_QUIT_AFTER_START");
    QTimer::singleShot(0, &window, [&window, report = std::string(reportFile ? reportFile : "")] {
        const Kelo::Registry &settings = Sorvane::GetSettingsRegistry();
        std::ofstream out(report, std::ios::binary | std::ios::trunc);
        out << "State=" << Sorvane::GetProject()->State() << "\n"
            << "HelpFile=" << Sorvane::ProgramErrors().HelpFile << "\n"
            << "Title=" << window.windowTitle().toStdString() << "\n"
            << "Sections=" << Joined(settings.ReadAllSubKeys("")) << "\n"
            << "Values=" << Joined(settings.ReadAllValueNames("")) << "\n";
        out.close();
        window.close();
    });
}

} // namespace

int main(int argc, char *argv[]) { return Sorvane::RunProgram(argc, argv, ReportAndClose); }
