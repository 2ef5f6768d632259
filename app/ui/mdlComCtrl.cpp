#include "mdlComCtrl.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace Sorvane {

QString NodeKey(const QTreeWidgetItem &node) { return node.data(0, NodeKeyRole).toString(); }

QTreeWidgetItem *TreeFindNode(const QTreeWidget &tree, const QString &key) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if (NodeKey(**it) == key)
            return *it;
    return nullptr;
}

bool TreeNodeExists(const QTreeWidget &tree, const QString &key) {
    return TreeFindNode(tree, key) != nullptr;
}

void TreeRemoveNode(QTreeWidget &tree, const QString &key) {
    // Deleting an item takes its children and detaches it from its parent.
    delete TreeFindNode(tree, key);
}

} // namespace Sorvane
