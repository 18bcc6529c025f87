#pragma once

#include <cstdint>

class GfmFileManagerSet;
class QWidget;

// The three widgets of one file manager: the manage button with the file-manager menu, the tree
// of the set's entries and the filter field.
struct ManagerWidgets {
    QWidget* mManageButton = nullptr;
    QWidget* mTreeView = nullptr;
    QWidget* mFilter = nullptr;
};

// The widgets of the set with the view flags, children of the parent. Each carries the flags in
// the property "managerFlags".
ManagerWidgets CreateManagerWidgets(GfmFileManagerSet* set, int32_t flags, QWidget* parent);
// Tells the manage button that its window is about to be shown or hidden.
void NotifyManageButtonVisible(QWidget* manageButton, bool visible);
