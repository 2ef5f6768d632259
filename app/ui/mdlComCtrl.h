#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Routines the windows share for their tree views. A node's key is its
// Qt::UserRole data.
namespace Sorvane {

// The role that holds a tree node's key.
inline constexpr int NodeKeyRole = Qt::UserRole;

QString NodeKey(const QTreeWidgetItem &node);
// The node with exactly that key (letter case counts), at any depth; nullptr
// when none has it.
QTreeWidgetItem *TreeFindNode(const QTreeWidget &tree, const QString &key);
bool TreeNodeExists(const QTreeWidget &tree, const QString &key);
// Removes the node with that key and everything below it; a key no node has
// (say, one that went with its parent) is no error.
void TreeRemoveNode(QTreeWidget &tree, const QString &key);

} // namespace Sorvane
