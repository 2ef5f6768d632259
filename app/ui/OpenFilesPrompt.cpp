/*
 * Asks the user for existing files to open, either through an installed function or through a Qt
 * dialog of its own. The dialog's choice is split into one folder and bare names, and the answer
 * is written only when something was chosen.
 */
#include "OpenFilesPrompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace Sorvane {

namespace {

// Starts out empty, which stands for the Qt dialog; being made on first use, it does not depend on
// the order of static initialization.
OpenFilesPrompt &Installed() {
    static OpenFilesPrompt prompt;
    return prompt;
}

QStringList QtNameFilters(const QStringList &rows) {
    QStringList filters;
    for (const QString &row : rows)
        filters << QtNameFilter(row);
    return filters;
}

} // namespace

QString QtNameFilter(const QString &row) {
    QString description = row.section(QLatin1Char('|'), 0, 0);
    // Takes everything after the first bar, so further bars stay in the patterns.
    QString patterns = row.section(QLatin1Char('|'), 1);
    // On this system a name need not have a dot to be a file.
    description.replace(QLatin1String("*.*"), QLatin1String("*"));
    patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
    if (description.contains(QLatin1Char('(')))
        return description;
    return description + QStringLiteral(" (") +
           patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

bool PromptOpenFiles(QWidget *owner, const OpenFilesRequest &request, OpenFilesAnswer &answer) {
    if (Installed())
        return Installed()(request, answer);
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = QtNameFilters(request.Filters);
    dialog.setNameFilters(filters);
    // The index counts from 1; one out of range leaves Qt's own first choice.
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.FilterIndex - 1));
    if (!request.Directory.isEmpty())
        dialog.setDirectory(request.Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QStringList chosen = dialog.selectedFiles();
    answer.Directory = QFileInfo(chosen.first()).absolutePath();
    if (!answer.Directory.endsWith(QLatin1Char('/')))
        answer.Directory += QLatin1Char('/');
    answer.FileNames.clear();
    for (const QString &path : chosen)
        answer.FileNames << QFileInfo(path).fileName();
    // indexOf gives -1 for an unknown filter, which becomes 0 here, and the requested index is
    // then handed back.
    answer.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.FilterIndex < 1)
        answer.FilterIndex = request.FilterIndex;
    return true;
}

// An empty function brings the Qt dialog back.
void SetOpenFilesPrompt(OpenFilesPrompt prompt) { Installed() = std::move(prompt); }

} // namespace Sorvane
