// The project tree: its nodes follow the project's files, and a click leads
// to the preview once the selection has settled.
#include "frmMain.h"

#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include "CommandBar.h"
#include "EventHook.h"
#include "MainCommands.h"
#include "Paths.h"
#include "mdlComCtrl.h"
#include "mdlLibraryUI.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/mdlMain.h"

namespace Sorvane {

namespace {

// How long a new selection settles before the preview shows it, in ms.
constexpr int PreviewInterval = 250;

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

// A tree node whose siblings stand in order of their text without regard to
// case (Qt's own order puts every capital first).
class FileNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

void frmMain::ConnectTree() {
    // A new selection shows in the preview once the selection has settled.
    tmrTvw = new QTimer(this);
    tmrTvw->setObjectName(QStringLiteral("tmrTvw"));
    tmrTvw->setSingleShot(true);
    tmrTvw->setInterval(PreviewInterval);
    connect(tmrTvw, &QTimer::timeout, this, &frmMain::tmrTvw_Timer);
    connect(tvw, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // The focus alone makes a node current without selecting it; the
        // node the commands act on is always the one shown selected.
        if (current && !current->isSelected())
            current->setSelected(true);
        tvw_NodeClick();
    });
    // A click on the node already selected changes nothing, but counts too.
    connect(tvw, &QTreeWidget::itemClicked, this, [this] { tvw_NodeClick(); });
    // The right button shows the pop-up and leaves the selection as it is.
    tvw->setContextMenuPolicy(Qt::PreventContextMenu);
    new EventHook(*tvw->viewport(), [this](QEvent &event) {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent &>(event).button() == Qt::RightButton;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent &>(event).button() == Qt::RightButton) {
                tvw_MouseUp(Qt::RightButton);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    });
}

void frmMain::RefreshTree() {
    Files &files = GetProject()->Files();
    // Keys are noted first: a node removed with its parent is gone by its turn.
    QStringList stale;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it)
        if (!files.HasKey(NodeKey(**it).toStdString()))
            stale << NodeKey(**it);
    for (const QString &key : stale)
        TreeRemoveNode(*tvw, key);
    for (const auto &entry : files) {
        if (!TreeNodeExists(*tvw, FromUtf8(entry->Key())))
            AddFileNode(*entry, nullptr);
        else
            AddChildFileNodes(*entry);
    }
    tvw->sortItems(0, Qt::AscendingOrder);
    tmrTvw->start();
}

void frmMain::AddFileNode(const FileOptions &file, QTreeWidgetItem *parent) {
    auto *node = parent ? new FileNode(parent) : new FileNode(tvw);
    node->setText(0, FromUtf8(Kelo::GetFileName(file.Name())));
    node->setData(0, NodeKeyRole, FromUtf8(file.Key()));
    node->setData(0, NodeTagRole, FromUtf8(file.Name()));
    const auto picture = mIml.find(QStringLiteral("I%1").arg(file.FileType()));
    if (picture != mIml.end())
        node->setIcon(0, picture->second);
    AddChildFileNodes(file);
}

void frmMain::AddChildFileNodes(const FileOptions &file) {
    for (const auto &entry : file.Files()) {
        if (TreeNodeExists(*tvw, FromUtf8(entry->Key())))
            continue;
        // Looked up afresh: no node is held across changes of the tree.
        AddFileNode(*entry, TreeFindNode(*tvw, FromUtf8(file.Key())));
    }
}

void frmMain::tvw_NodeClick() {
    Handle([&] {
        tmrTvw->start();
        RefreshCommands();
    });
}

void frmMain::tvw_MouseUp(Qt::MouseButton button) {
    Handle([&] {
        if (button == Qt::RightButton)
            mnu().PopupBand(QString::fromLatin1(TreePopupBand), QPoint(-1, -1));
    });
}

void frmMain::tmrTvw_Timer() {
    Handle([&] {
        tmrTvw->stop();
        // A formatted preview pumps events; the next one waits for it.
        if (mPreviewing) {
            tmrTvw->start();
            return;
        }
        // Nor may a preview reformat inside a run: it follows the run's end.
        if (mProgress && mProgress->Running()) {
            mPreviewPending = true;
            return;
        }
        // Choosing the node again shows the file as it now is on disk.
        RefreshPreview(true);
    });
}

} // namespace Sorvane
