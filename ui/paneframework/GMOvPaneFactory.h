#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GMOvActionPane;
class GOVisitorBase;
class QWidget;

// Makes the configuration pane of a visitor by its id, optionally wrapped in decorations, and the
// placeholder panes the action-list editor shows for no or several selected actions.
class GMOvPaneFactory {
public:
    // Decoration codes; a list's first code is the outermost decoration.
    enum : int32_t { kLogged = 0, kTitled = 1, kActionsMenu = 2 };

    static const GMOvPaneFactory& Instance();

    // Null for a null visitor. An id without a pane of its own gets a text pane; so does a pane
    // that cannot be built for this visitor, rather than an error crossing the editor's event
    // loop.
    GMOvActionPane* CreateVisitorPane(GOVisitorBase* visitor, QWidget* parent) const;
    GMOvActionPane* CreateDecoratedVisitorPane(QWidget* parent, GOVisitorBase* visitor,
                                               GTable<int32_t> decorations) const;
    GMOvActionPane* CreateMultipleSelectionPane(QWidget* parent) const;
    GMOvActionPane* CreateNoSelectionPane(QWidget* parent) const;

    // The editor's list: titled, then logged, then the actions menu.
    GTable<int32_t> PrependTitleDecoration() const;

    // Whether the factory can build the named pane class.
    static bool IsPaneClassAvailable(const char* paneClass);

private:
    GMOvPaneFactory() = default;
};
