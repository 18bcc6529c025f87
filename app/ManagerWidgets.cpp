/*
 * Creates the three views of one file manager over the same set and switches the manage button on
 * and off with its window. The struct only carries the pointers; the parent widget owns the views.
 */
#include "app/ManagerWidgets.h"

#include "ui/GQUIWidgetUtilities.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"

ManagerWidgets CreateManagerWidgets(GfmFileManagerSet* set, int32_t flags, QWidget* parent) {
    ManagerWidgets widgets;
    widgets.mManageButton =
        new GfmvFileManageButton(GetArtworkIcon(QStringLiteral("PrAl_Manage")), set, flags, parent);
    widgets.mTreeView = new GfmvFileTreeView(parent, set, flags);
    widgets.mFilter = new GfmvFileFilter(parent, set);
    return widgets;
}

// A null button is accepted, so the fields of a default-constructed ManagerWidgets can be passed.
void NotifyManageButtonVisible(GfmvFileManageButton* manageButton, bool visible) {
    if (!manageButton)
        return;
    if (visible)
        manageButton->Attach();
    else
        manageButton->Detach();
}
