#include "mdlComCtrl.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "Registry.h"

namespace Sorvane {

void FitColumnsToTexts(QTreeWidget &lvw) {
    lvw.setTextElideMode(Qt::ElideMiddle);
    const int columns = lvw.columnCount();
    // Each column keeps at least this for every later one.
    constexpr int Reserve = 48;
    const int room = lvw.viewport()->width();
    // The view's own measure of a column's texts (public on the base class).
    const QAbstractItemView &view = lvw;
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        const int text =
            std::max(view.sizeHintForColumn(column), lvw.header()->sectionSizeHint(column));
        const int most = std::max(room - used - (columns - 1 - column) * Reserve, Reserve);
        const int width = std::max(lvw.columnWidth(column), std::min(text, most));
        lvw.setColumnWidth(column, width);
        used += width;
    }
}

namespace {

// Beyond this a stored width is damage, not a column.
constexpr double WidthLimit = 1e5;

std::string ValueName(int column) { return "ColWidth" + std::to_string(column + 1); }

} // namespace

void LoadColumnWidths(QTreeWidget &lvw, const Kelo::Registry &settings,
                      const std::string &section) {
    for (int column = 0; column < lvw.columnCount(); ++column) {
        const double design = lvw.columnWidth(column);
        const double width = settings.ReadDouble(section, ValueName(column), design);
        if (std::isfinite(width) && width >= 0 && width <= WidthLimit)
            lvw.setColumnWidth(column, static_cast<int>(std::lround(width)));
    }
}

void SaveColumnWidths(const QTreeWidget &lvw, Kelo::Registry &settings,
                      const std::string &section) {
    for (int column = 0; column < lvw.columnCount(); ++column)
        settings.WriteDouble(section, ValueName(column), lvw.columnWidth(column));
}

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
