// The real program, for the end-by-signal test: it runs until a signal ends
// it. Once its window is up it does what the test asks through the
// environment (SORVANE_SAVE_AS: Save As under that path, the file dialog
// answered with it), then writes the file named by SORVANE_READY. A recent-projects chooser at
// start is closed with Cancel.
#include <cstdlib>
#include <fstream>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "Program.h"
#include "UiPrompts.h"
#include "frmMain.h"

namespace {

const char *Env(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Answers the save dialog with the path the test gave.
class SaveAsPrompts : public Sorvane::UiPrompts {
public:
    Sorvane::FileDialogAnswer ShowFileDialog(const Sorvane::FileDialogRequest &) override {
        return {true, {QString::fromUtf8(Env("SORVANE_SAVE_AS"))}, 1};
    }
};

Sorvane::frmMain *MainWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Sorvane::frmMain *>(widget))
            return window;
    return nullptr;
}

void WhenUp() {
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == QLatin1String("frmMRU")) {
            if (auto *cancel = dialog->findChild<QAbstractButton *>("cmdCancel"))
                cancel->click();
            return;
        }
        Sorvane::frmMain *window = MainWindow();
        if (dialog || !window || !window->isVisible())
            return;
        timer->stop();
        if (*Env("SORVANE_SAVE_AS")) {
            static SaveAsPrompts prompts;
            Sorvane::SetUiPrompts(&prompts);
            bool saved = false;
            window->OnMnuProjectSaveAs(saved);
            Sorvane::SetUiPrompts(nullptr);
        }
        std::ofstream(Env("SORVANE_READY")) << "up\n";
    });
    timer->start();
}

} // namespace

int main(int argc, char *argv[]) { return Sorvane::RunProgram(argc, argv, WhenUp); }
