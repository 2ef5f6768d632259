// The preview pane, plain or formatted, and the status bar that names the
// selected file.
#include "frmMain.h"

#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include "CodePage.h"
#include "CommandBar.h"
#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "MainCommands.h"
#include "Paths.h"
#include "mdlComCtrl.h"
#include "print/RunTempFolder.h"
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
// for a temporary file of its own, is held in use while it is read, and goes
// with its folder however the formatting ends (failed or cancelled included).
std::string FormattedText(Project &project, const std::string &path, Progress &progress) {
    const RunTempFolder folder;
    const std::string copy = Kelo::CreateTempFile(folder.Path(), Kelo::TempFilePrefix);
    project.RunFormat(path, copy, progress);
    Kelo::InUseLock inUse;
    if (const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        inUse = Kelo::InUseLock(fd);
        ::close(fd);
    }
    return Kelo::ReadFileBytes(copy);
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
}

void frmMain::RefreshPreview(bool force) {
    const BusyScope busy;
    const QTreeWidgetItem *node = tvw->currentItem();
    const QString path = node ? node->data(0, NodeTagRole).toString() : QString();
    if (!force && path.compare(mPreviewFile, Qt::CaseInsensitive) == 0)
        return;
    mPreviewFile = path;
    if (!Kelo::FileExists(path.toStdString())) {
        ClearPreview();
        return;
    }
    try {
        rtf->setFont(PreviewFont());
        rtf->clear();
        std::string bytes;
        if (!mnu().ToolNamed(CommandName(Command::OptionsPreview)).Checked()) {
            bytes = Kelo::ReadFileBytes(path.toStdString());
        } else {
            mPreviewing = true;
            bytes = FormattedText(*GetProject(), path.toStdString(), *mProgress);
            mPreviewing = false;
        }
        rtf->setPlainText(PreviewText(bytes));
        emit PreviewLoaded(path);
    } catch (...) {
        // Whatever stops the reading or the formatting (a damaged file, an
        // option the engine refuses, Cancel) shows in the pane as its
        // description instead of the text; no box interrupts the user.
        mPreviewing = false;
        const Kelo::ErrorInfo error = Kelo::CurrentError();
        SaveErrorState();
        ResetBusy();
        rtf->setPlainText(FromUtf8(error.Description));
    }
}

void frmMain::RefreshStatusBar() {
    const QTreeWidgetItem *node = tvw->currentItem();
    QString path;
    if (!node) {
        mFileName->setText(QStringLiteral("No files selected"));
    } else {
        path = node->data(0, NodeTagRole).toString();
        mFileName->setText(path);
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
