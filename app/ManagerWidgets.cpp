#include "app/ManagerWidgets.h"

#include "ui/GQUIWidgetUtilities.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVariant>

namespace {

constexpr const char* kFlagsProperty = "managerFlags";

} // namespace

// The file-manager views' button, tree and filter are plugged in here; until they are, the
// window shows plain widgets of the same roles.
ManagerWidgets CreateManagerWidgets(GfmFileManagerSet*, int32_t flags, QWidget* parent) {
    ManagerWidgets widgets;
    auto* button = new QToolButton(parent);
    button->setIcon(GetArtworkIcon(QStringLiteral("PrAl_Manage")));
    widgets.mManageButton = button;
    widgets.mTreeView = new QTreeView(parent);
    widgets.mFilter = new QLineEdit(parent);
    for (QWidget* widget : {widgets.mManageButton, widgets.mTreeView, widgets.mFilter})
        widget->setProperty(kFlagsProperty, QVariant(int(flags)));
    return widgets;
}

void NotifyManageButtonVisible(QWidget*, bool) {}
