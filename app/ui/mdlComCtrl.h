#pragma once

#include <string>

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace Kelo {
class Registry;
}

// Routines for the list and tree controls that the windows share.
namespace Sorvane {

// A list's column widths in pixels, one value "ColWidth<n>" per column (n from
// 1) in the section. A column without a usable stored width keeps its own.
void LoadColumnWidths(QTreeWidget &lvw, const Kelo::Registry &settings, const std::string &section);
void SaveColumnWidths(const QTreeWidget &lvw, Kelo::Registry &settings, const std::string &section);

// Widens the list's columns to their texts as far as the list has room, and
// elides a text that is still too long (a folder) in its middle, so its end
// stays in view. Meant for a list that is shown.
void FitColumnsToTexts(QTreeWidget &lvw);

// The role that holds a tree node's key.
inline constexpr int NodeKeyRole = Qt::UserRole;
// The role that holds a file node's full path, beside its key.
inline constexpr int NodeTagRole = NodeKeyRole + 1;

QString NodeKey(const QTreeWidgetItem &node);
// The node with exactly that key (letter case counts), at any depth; nullptr
// when none has it.
QTreeWidgetItem *TreeFindNode(const QTreeWidget &tree, const QString &key);
bool TreeNodeExists(const QTreeWidget &tree, const QString &key);
// Removes the node with that key and everything below it; a key no node has
// (say, one that went with its parent) is no error.
void TreeRemoveNode(QTreeWidget &tree, const QString &key);

} // namespace Sorvane
