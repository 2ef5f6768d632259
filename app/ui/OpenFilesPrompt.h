#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace Sorvane {

// What the Add command asks of a multi-select open dialog.
struct OpenFilesRequest {
    // One row per filter: the description, "|" and the patterns.
    QStringList Filters;
    // 1-based row shown first.
    int FilterIndex = 1;
    QString Directory;
};

// What the user chose: the folder (ending in "/"), the names in it in the
// dialog's order, and the 1-based filter row last shown.
struct OpenFilesAnswer {
    QString Directory;
    QStringList FileNames;
    int FilterIndex = 1;
};

// A filter row as the Qt dialog takes it: the description with its patterns
// in brackets, "*.*" standing for every file.
QString QtNameFilter(const QString &row);

// Shows the dialog; false when the user cancelled.
bool PromptOpenFiles(QWidget *owner, const OpenFilesRequest &request, OpenFilesAnswer &answer);

// Puts another prompt in place of the dialog (tests); an empty one brings the
// dialog back.
using OpenFilesPrompt = std::function<bool(const OpenFilesRequest &, OpenFilesAnswer &)>;
void SetOpenFilesPrompt(OpenFilesPrompt prompt);

} // namespace Sorvane
