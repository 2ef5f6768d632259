// The project tree: its nodes follow the project's files, and a click leads
// to the preview once the selection has settled.
#include "frmMain.h"

#include <string>
#include <unordered_set>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include "CommandBar.h"
#include "EventHandler.h"
#include "EventHook.h"
#include "MainCommands.h"
#include "Paths.h"
#include "mdlComCtrl.h"
#include "mdlLibraryUI.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/Progress.h"

namespace Sorvane {

namespace {

// How long a new selection settles before the preview shows it, in ms.
constexpr int PreviewInterval = 250;

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

bool IsBelow(const QTreeWidgetItem &node, const QTreeWidgetItem &ancestor) {
    for (const QTreeWidgetItem *up = node.parent(); up; up = up->parent())
        if (up == &ancestor)
            return true;
    return false;
}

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
    // The right button selects the node under the pointer, so the pop-up's
    // commands act on the node the user pointed at, then shows the pop-up.
    tvw->setContextMenuPolicy(Qt::PreventContextMenu);
    new EventHook(*tvw->viewport(), [this](QEvent &event) {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto &mouse = static_cast<QMouseEvent &>(event);
            if (mouse.button() != Qt::RightButton)
                return false;
            if (QTreeWidgetItem *node = tvw->itemAt(mouse.position().toPoint()))
                tvw->setCurrentItem(node);
            return true;
        }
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
    // From the keyboard (Shift+F10, the Menu key) the pop-up opens for the
    // current node, at the node.
    new EventHook(*tvw, [this](QEvent &event) {
        if (event.type() == QEvent::ContextMenu) {
            if (static_cast<QContextMenuEvent &>(event).reason() == QContextMenuEvent::Mouse)
                return false;
        } else if (event.type() == QEvent::KeyPress) {
            const auto &key = static_cast<QKeyEvent &>(event);
            const bool shiftF10 = key.key() == Qt::Key_F10 &&
                                  (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
            if (!shiftF10 && key.key() != Qt::Key_Menu)
                return false;
        } else {
            return false;
        }
        tvw_KeyPopup();
        return true;
    });
}

namespace {

// Every key of the project's file tree, at any depth.
void CollectKeys(const Files &files, std::unordered_set<std::string> &keys) {
    for (const auto &entry : files) {
        keys.insert(entry->Key());
        CollectKeys(entry->Files(), keys);
    }
}

} // namespace

void frmMain::RefreshTree() {
    Files &files = GetProject()->Files();
    // One walk of each tree answers every look-up below: a project of many
    // thousand files is not searched once per node.
    std::unordered_set<std::string> keys;
    CollectKeys(files, keys);
    NodeIndex index;
    QStringList stale;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it) {
        const QString key = NodeKey(**it);
        index.insert(key, *it);
        if (!keys.count(key.toStdString()))
            stale << key;
    }
    // Keys are noted first: a node removed with its parent is gone by its turn.
    for (const QString &key : stale) {
        QTreeWidgetItem *node = index.value(key);
        if (!node)
            continue;
        for (QTreeWidgetItemIterator it(node); *it && (*it == node || IsBelow(**it, *node)); ++it)
            index.remove(NodeKey(**it));
        delete node;
    }
    for (const auto &entry : files) {
        if (QTreeWidgetItem *node = index.value(FromUtf8(entry->Key())))
            AddChildFileNodes(*entry, *node, index);
        else
            AddFileNode(*entry, nullptr, index);
    }
    tvw->sortItems(0, Qt::AscendingOrder);
    tmrTvw->start();
}

void frmMain::AddFileNode(const FileOptions &file, QTreeWidgetItem *parent, NodeIndex &index) {
    auto *node = parent ? new FileNode(parent) : new FileNode(tvw);
    const QString key = FromUtf8(file.Key());
    node->setText(0, FromUtf8(Kelo::GetFileName(file.Name())));
    node->setData(0, NodeKeyRole, key);
    node->setData(0, NodeTagRole, FromUtf8(file.Name()));
    const auto picture = mIml.find(QStringLiteral("I%1").arg(file.FileType()));
    if (picture != mIml.end())
        node->setIcon(0, picture->second);
    index.insert(key, node);
    AddChildFileNodes(file, *node, index);
}

void frmMain::AddChildFileNodes(const FileOptions &file, QTreeWidgetItem &node, NodeIndex &index) {
    for (const auto &entry : file.Files())
        if (!index.contains(FromUtf8(entry->Key())))
            AddFileNode(*entry, &node, index);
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

void frmMain::tvw_KeyPopup() {
    Handle([&] {
        QPoint at;
        if (QTreeWidgetItem *node = tvw->currentItem()) {
            tvw->scrollToItem(node);
            at = tvw->visualItemRect(node).bottomLeft();
        }
        mnu().PopupBand(QString::fromLatin1(TreePopupBand), tvw->viewport()->mapToGlobal(at));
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
