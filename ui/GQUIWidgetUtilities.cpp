#include "ui/GQUIWidgetUtilities.h"

#include "ui/GQUIHelpers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Room for the drop-down arrow and the frame.
constexpr int kComboBoxExtraWidth = 40;

} // namespace

int GetComboBoxContentWidth(const QComboBox* combo) {
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    return std::max(widest + kComboBoxExtraWidth, combo->width());
}

void GetTreeItemPath(const QTreeWidget* tree, const QTreeWidgetItem* item, GTable<int32_t>& path) {
    path.RemoveAll();
    if (!item)
        return;
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) {
        path.InsertAt(0, parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)));
        item = parent;
    }
    path.InsertAt(0, tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
}

QTreeWidgetItem* FindTreeItemByPath(const GTable<int32_t>& path, const QTreeWidget* tree) {
    if (path.GetCount() == 0)
        return nullptr;
    // Out-of-range indexes give null from the toolkit.
    QTreeWidgetItem* item = tree->topLevelItem(path[0]);
    for (int32_t i = 1; item && i < path.GetCount(); ++i)
        item = item->child(path[i]);
    return item;
}

// QIcon of a missing file is not null, only empty: look first, so that missing artwork gives the
// null icon callers can test for.
QIcon GetArtworkIcon(const QString& artworkPath) {
    const QString path = ResolveArtworkPath(artworkPath);
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}
