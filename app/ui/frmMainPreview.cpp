// The preview pane, plain or formatted, and the status bar that names the
// selected file.
#include "frmMain.h"

#include <string_view>

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include "CodePage.h"
#include "CommandBar.h"
#include "ElidedLabel.h"
#include "ErrorInfo.h"
#include "FlagScope.h"
#include "MainCommands.h"
#include "Paths.h"
#include "mdlComCtrl.h"
#include "print/RunTempFolder.h"
#include "project/FormattedCopy.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

// Lines end at CR LF, LF or a lone CR, as the file was typed; each shows as
// one line break, CRs before a CR LF with it. A UTF-8 mark is not shown.
QString PreviewText(std::string_view bytes) {
    QString text = FromUtf8(Kelo::AnsiToText(Kelo::WithoutUtf8Mark(bytes)));
    text.replace(QRegularExpression(QStringLiteral("\r+\n")), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The file as the reformatter leaves it. The copy is written in a folder of
// the preview's own in TEMP, where no format run over files in TEMP takes it
// for a temporary file of its own, and goes with its folder however the
// formatting ends (failed or cancelled included).
std::string FormattedText(Project &project, const std::string &path, Progress &progress) {
    const RunTempFolder folder;
    const FormattedCopy copy(project, path, folder.Path(), progress);
    return Kelo::ReadFileBytes(copy.Path());
}

QFont PreviewFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

void frmMain::ConnectPreview() { rtf->setFont(PreviewFont()); }

void frmMain::ClearPreview() {
    rtf->clear();
    mPreviewFile.clear();
    mPreviewText.clear();
}

void frmMain::RefreshPreview(bool force) {
    const BusyScope busy;
    const QTreeWidgetItem *node = tvw->currentItem();
    const QString path = node ? node->data(0, NodeTagRole).toString() : QString();
    const bool sameFile = path.compare(mPreviewFile, Qt::CaseInsensitive) == 0;
    if (!force && sameFile)
        return;
    mPreviewFile = path;
    if (!Kelo::FileExists(path.toStdString())) {
        ClearPreview();
        return;
    }
    QString text;
    bool loaded = false;
    try {
        rtf->setFont(PreviewFont());
        std::string bytes;
        if (!mnu().ToolNamed(CommandName(Command::OptionsPreview)).Checked()) {
            bytes = Kelo::ReadFileBytes(path.toStdString());
        } else {
            const Kelo::FlagScope previewing(mPreviewing);
            bytes = FormattedText(*GetProject(), path.toStdString(), *mProgress);
        }
        text = PreviewText(bytes);
        loaded = true;
    } catch (...) {
        // Whatever stops the reading or the formatting (a damaged file, an
        // option the engine refuses, Cancel) shows in the pane as its
        // description instead of the text; no box interrupts the user.
        const Kelo::ErrorInfo error = Kelo::CurrentError();
        SaveErrorState();
        ResetBusy();
        text = FromUtf8(error.Description);
    }
    // The same file with the same text (a run that left it as it was) stays
    // where the reader scrolled it, and costs no new layout.
    if (!sameFile || text != mPreviewText) {
        rtf->setPlainText(text);
        mPreviewText = text;
    }
    if (loaded)
        emit PreviewLoaded(path);
}

void frmMain::RefreshStatusBar() {
    const QTreeWidgetItem *node = tvw->currentItem();
    QString path;
    if (!node) {
        mFileName->FullText(QStringLiteral("No files selected"));
    } else {
        path = node->data(0, NodeTagRole).toString();
        mFileName->FullText(path);
    }
    if (!Kelo::FileExists(path.toStdString())) {
        mFileDate->clear();
        mFileSize->clear();
        return;
    }
    const QFileInfo file(path);
    const QLocale locale;
    mFileDate->setText(locale.toString(file.lastModified(), QLocale::ShortFormat));
    mFileSize->setText(locale.toString(static_cast<double>(file.size()) / 1024.0, 'f', 2) +
                       QStringLiteral(" k"));
}

} // namespace Sorvane
