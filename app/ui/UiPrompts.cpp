/*
 * Shows file dialogs through a replaceable object. Callers get it from GetUiPrompts: what
 * SetUiPrompts last installed, or else one shared Qt version. That one turns a request into a
 * QFileDialog, runs it modally and reads back the paths and the filter row.
 */
#include "UiPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace Sorvane {

namespace {

UiPrompts *mInstalled = nullptr;

} // namespace

FileDialogAnswer QtUiPrompts::ShowFileDialog(const FileDialogRequest &request) {
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QFileDialog dialog(owner, request.Title);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The order decides: a save ignores both open options, and a multi-select open takes only
    // existing files even without FileMustExist.
    if (request.Save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.MultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (request.FileMustExist)
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    dialog.setDefaultSuffix(request.DefaultSuffix);

    // A stored folder may be gone or may have become a file since.
    const QFileInfo folder(request.Directory);
    dialog.setDirectory(!request.Directory.isEmpty() && folder.isDir() ? folder.absoluteFilePath()
                                                                       : QDir::homePath());
    if (!request.Filters.isEmpty()) {
        dialog.setNameFilters(request.Filters);
        // Rows count from 1: row 2 is index 1, while 0 or a row past the end shows the first.
        const bool inRange =
            request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size();
        dialog.selectNameFilter(request.Filters.at(inRange ? request.FilterIndex - 1 : 0));
    }
    // Comes after the folder is set, as a full path here moves the dialog to its own folder.
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);

    FileDialogAnswer answer;
    answer.Accepted = dialog.exec() == QDialog::Accepted;
    // Matched by text, so of two equal rows the first is reported. The row is returned on cancel
    // too, the paths are not.
    const qsizetype chosen = request.Filters.indexOf(dialog.selectedNameFilter());
    answer.FilterIndex = chosen < 0 ? 1 : int(chosen) + 1;
    if (answer.Accepted)
        answer.Paths = dialog.selectedFiles();
    return answer;
}

UiPrompts &GetUiPrompts() {
    static QtUiPrompts qt;
    return mInstalled ? *mInstalled : qt;
}

void SetUiPrompts(UiPrompts *prompts) { mInstalled = prompts; }

} // namespace Sorvane
