// Files dropped on the window or the tree: added to the project, or opened
// when they are one project document.
#include "frmMain.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include "EventHandler.h"
#include "EventHook.h"
#include "mdlLibraryUI.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/Progress.h"

namespace Sorvane {

namespace {

QStringList LocalFiles(const QMimeData &data) {
    QStringList paths;
    if (data.hasUrls())
        for (const QUrl &url : data.urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

} // namespace

// Files dropped on the window or the tree are added; a project document alone
// is opened. The preview takes no drops of its own.
void frmMain::ConnectDragAndDrop() {
    rtf->setAcceptDrops(false);
    setAcceptDrops(true);
    tvw->setAcceptDrops(true);
    tvw->viewport()->setAcceptDrops(true);
    const auto dragAndDrop = [this](QEvent &event) {
        switch (event.type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            DragOver(static_cast<QDragMoveEvent &>(event));
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent &>(event));
            return true;
        default:
            return false;
        }
    };
    new EventHook(*this, dragAndDrop);
    new EventHook(*tvw->viewport(), dragAndDrop);
}

void frmMain::DragOver(QDragMoveEvent &drag) {
    std::int32_t effect = 0;
    // No drop while a run works on the project.
    if (!(mProgress && mProgress->Running()))
        DragOverFiles(*drag.mimeData(), effect);
    if (effect == 0) {
        drag.setDropAction(Qt::IgnoreAction);
        drag.ignore();
    } else {
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
    }
}

void frmMain::Drop(QDropEvent &drop) {
    if (mProgress && mProgress->Running()) {
        drop.ignore();
        return;
    }
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    Handle([&] { DropFiles(*drop.mimeData()); });
}

bool frmMain::CanDropFiles(const QMimeData &mime) const { return !LocalFiles(mime).isEmpty(); }

void frmMain::DragOverFiles(const QMimeData &mime, std::int32_t &effect) {
    effect = CanDropFiles(mime) ? 1 : 0;
}

void frmMain::DropFiles(const QMimeData &mime) {
    const QStringList paths = LocalFiles(mime);
    if (paths.size() == 1 &&
        paths.first().endsWith(QLatin1String(ProjectExtension), Qt::CaseInsensitive)) {
        OpenProject(paths.first().toStdString());
        return;
    }
    if (paths.isEmpty())
        return;
    const std::shared_ptr<Project> project = GetProject();
    if (project->State() != psClosed)
        for (const QString &path : paths)
            project->Files().Add(path.toStdString());
    FilesChanged(PreviewRefresh::Now);
}

} // namespace Sorvane
