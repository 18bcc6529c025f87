#pragma once

#include <cstdint>

class GfmFileManagerSet;
class GfmvFileFilter;
class GfmvFileManageButton;
class GfmvFileTreeView;
class QWidget;

// The three widgets of one file manager: the manage button with the file-manager menu, the tree
// of the set's entries and the filter field.
struct ManagerWidgets {
    GfmvFileManageButton* mManageButton = nullptr;
    GfmvFileTreeView* mTreeView = nullptr;
    GfmvFileFilter* mFilter = nullptr;
};

// The file-manager views of the set with the view flags, children of the parent.
ManagerWidgets CreateManagerWidgets(GfmFileManagerSet* set, int32_t flags, QWidget* parent);
// Tells the manage button that its window is about to be shown or hidden: a hidden manager does
// not follow the selection.
void NotifyManageButtonVisible(GfmvFileManageButton* manageButton, bool visible);
