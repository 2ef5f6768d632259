// The real program, for the start-up test: a watch, set before the window
// loads, closes the recent-projects chooser with Cancel should it come up,
// and a message box with its default button, noting its text and icon;
// once the window is up it writes a report of the start-up state to the file
// named by SORVANE_QUIT_AFTER_START and closes the window, as a user would
// with the close box.
#include <cstdlib>
#include <fstream>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Program.h"
#include "Registry.h"
#include "frmMain.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/mdlError.h"
#include "settings/SettingsRegistry.h"

namespace {

std::string Joined(const std::optional<std::vector<std::string>> &names) {
    std::string text;
    for (const std::string &name : names.value_or(std::vector<std::string>{}))
        text += (text.empty() ? "" : ",") + name;
    return text;
}

Sorvane::frmMain *MainWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Sorvane::frmMain *>(widget))
            return window;
    return nullptr;
}

std::string IconName(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Critical:
        return "error";
    case QMessageBox::Question:
        return "question";
    default:
        return "no icon";
    }
}

struct Watch {
    int Choosers = 0;
    bool WindowShownUnderChooser = false;
    // Each box as its icon and text, in the order they came, before the
    // chooser or after it.
    std::string Boxes;
};

void Report(Sorvane::frmMain &window, const Watch &watch) {
    const char *reportFile = std::getenv("SORVANE_QUIT_AFTER_START");
    const Kelo::Registry &settings = Sorvane::GetSettingsRegistry();
    std::ofstream out(reportFile ? reportFile : "", std::ios::binary | std::ios::trunc);
    out << "State=" << Sorvane::GetProject()->State() << "\n"
        << "HelpFile=" << Sorvane::ProgramErrors().HelpFile << "\n"
        << "Title=" << window.windowTitle().toStdString() << "\n"
        << "Choosers=" << watch.Choosers
        << (watch.WindowShownUnderChooser ? " over the window" : "") << "\n"
        << "Sections=" << Joined(settings.ReadAllSubKeys("")) << "\n"
        << "Values=" << Joined(settings.ReadAllValueNames("")) << "\n"
        << "Boxes=" << watch.Boxes << "\n";
}

void WatchStartUp() {
    auto *timer = new QTimer(qApp);
    auto *watch = new Watch;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, watch] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        Sorvane::frmMain *window = MainWindow();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            watch->Boxes += (watch->Choosers > 0 ? "after the chooser: " : "") +
                            IconName(box->icon()) + " " + box->text().toStdString() + ";";
            box->defaultButton()->click();
            return;
        }
        if (dialog && dialog->objectName() == QLatin1String("frmMRU")) {
            ++watch->Choosers;
            watch->WindowShownUnderChooser = window && window->isVisible();
            if (auto *cancel = dialog->findChild<QAbstractButton *>("cmdCancel"))
                cancel->click();
            return;
        }
        if (!dialog && window && window->isVisible()) {
            timer->stop();
            Report(*window, *watch);
            delete watch;
            window->close();
        }
    });
    timer->start();
}

} // namespace

int main(int argc, char *argv[]) { return Sorvane::RunProgram(argc, argv, WatchStartUp); }
