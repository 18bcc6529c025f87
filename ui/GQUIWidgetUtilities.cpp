#include "ui/GQUIWidgetUtilities.h"

#include "ui/GQUIHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Room for the drop-down arrow and the frame.
constexpr int kComboBoxExtraWidth = 40;

// Every icon made from an artwork file reads and decodes the image; the rows of the editor's
// lists ask for the same few files again each time they are shown. The icons made are kept by
// the file's path, size and time of change (a file written anew is read again), at most this
// many, and dropped when the application ends, before the pixmaps' platform goes.
constexpr int kArtworkIconLimit = 256;
bool gKeepArtworkIcons = true;
bool gArtworkIconsDroppedAtEnd = false;

QHash<QString, QIcon>& ArtworkIcons() {
    static QHash<QString, QIcon> icons;
    return icons;
}

void DropArtworkIcons() {
    ArtworkIcons().clear();
    gArtworkIconsDroppedAtEnd = false;
}

QString ArtworkIconKey(const QFileInfo& file) {
    return file.absoluteFilePath() + QLatin1Char('\n') + QString::number(file.size()) +
           QLatin1Char('\n') + QString::number(file.lastModified().toMSecsSinceEpoch());
}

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
    if (!gKeepArtworkIcons)
        return QFileInfo::exists(path) ? QIcon(path) : QIcon();
    const QFileInfo file(path);
    if (!file.exists())
        return QIcon();
    const QString key = ArtworkIconKey(file);
    QHash<QString, QIcon>& icons = ArtworkIcons();
    const auto kept = icons.constFind(key);
    if (kept != icons.constEnd())
        return *kept;
    const QIcon icon(path);
    if (icons.size() >= kArtworkIconLimit)
        icons.clear();
    if (!gArtworkIconsDroppedAtEnd) {
        qAddPostRoutine(DropArtworkIcons);
        gArtworkIconsDroppedAtEnd = true;
    }
    icons.insert(key, icon);
    return icon;
}

void SetArtworkIconsKept(bool keep) {
    gKeepArtworkIcons = keep;
    ArtworkIcons().clear();
}

int GetKeptArtworkIconCount() {
    return ArtworkIcons().size();
}
