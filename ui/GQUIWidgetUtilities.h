#pragma once

#include "core/containers/GTable.h"

#include <QIcon>
#include <QString>

#include <cstdint>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// Helpers shared by the editor's windows, panes and tree views.

// Wide enough for the longest entry and the drop-down arrow; never narrower than the combo box is.
int GetComboBoxContentWidth(const QComboBox* combo);
// The indexes from the top-level item down to the item, so that a position in a tree survives the
// rebuilding of the tree; empty for a null item.
void GetTreeItemPath(const QTreeWidget* tree, const QTreeWidgetItem* item, GTable<int32_t>& path);
// Null when the path is empty or leads nowhere.
QTreeWidgetItem* FindTreeItemByPath(const GTable<int32_t>& path, const QTreeWidget* tree);
// The artwork image of a path relative to the artwork folder (or absolute); the null icon when
// there is no such file. The icon of a file is made once and kept until the file changes or the
// application ends.
QIcon GetArtworkIcon(const QString& path);
// Whether the icons made are kept (on from the start); off makes every call read the file again.
// Either way the kept icons are dropped. For the tests that compare both.
void SetArtworkIconsKept(bool keep);
// How many icons are kept.
int GetKeptArtworkIconCount();
