#pragma once

#include <QString>
#include <QStringList>

namespace Sorvane {

// What the window asks the user through a file dialog. Message boxes go
// through the UI hooks; this seam is for the choice of files.
struct FileDialogRequest {
    bool Save = false; // a save dialog; otherwise an open dialog
    QString Title;
    QStringList Filters; // Qt's form: "Description (*.a *.b)"
    int FilterIndex = 1; // 1-based row of Filters
    QString Directory;
    QString FileName; // the name (or full path) to start on
    QString DefaultSuffix;
    bool MultiSelect = false;
    bool FileMustExist = false;
    bool ConfirmOverwrite = false;
};

struct FileDialogAnswer {
    bool Accepted = false;
    QStringList Paths; // absolute, in the dialog's order
    int FilterIndex = 1;
};

class UiPrompts {
public:
    virtual ~UiPrompts() = default;
    virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest &request) = 0;
};

// Qt's own file dialog, the same on every desktop: filters that match any
// letter case, and a window the screenshots can show.
class QtUiPrompts : public UiPrompts {
public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest &request) override;
};

// The installed prompts; Qt's own when none is installed.
UiPrompts &GetUiPrompts();
// Installs prompts; pass nullptr to go back to Qt's own. The caller keeps
// ownership and must uninstall before the prompts die.
void SetUiPrompts(UiPrompts *prompts);

} // namespace Sorvane
