#pragma once

#include <cstdint>
#include <memory>

class GpetProfileEditorTool;
class GpetProfileItem;
class GpevProfileItemPane;
class QWidget;

// One row of the table of item panes: the pane class of an item type, whether its constructor
// takes the editor tool, and how to make it (null while that pane class is not part of the
// program).
struct GpevItemPaneType {
    using Creator = GpevProfileItemPane* (*)(GpetProfileItem& item, GpetProfileEditorTool* tool,
                                             QWidget* parent);

    int32_t mType;
    const char* mClassName;
    bool mTakesTool;
    Creator mCreate;
};

// Picks and makes the pane that edits a profile item, by the item's type. The items of the
// categories whose panes edit them (colour management 140, general 141, restriction 143) and the
// unused types have no row.
class GpevItemPaneFactory {
public:
    virtual ~GpevItemPaneFactory();

    // Made on first use.
    static GpevItemPaneFactory& Instance();
    // Deletes the current instance and keeps the given one (null: made again on next use).
    static void SetInstance(GpevItemPaneFactory* factory);

    // Null for a null item, a type without a row and a pane class not in the program. The
    // caller owns the pane.
    virtual GpevProfileItemPane*
    CreateProfileItemPane(GpetProfileItem* item, GpetProfileEditorTool* tool, QWidget* parent);
    // The fixes of a PDF standard (fix types 0 to 16), by the fix item's type; null for another
    // type and a pane class not in the program.
    // An item type is its visitor id (GetID).
    virtual GpevProfileItemPane* CreateFixItemPane(GpetProfileItem* item, QWidget* parent);

    // The row of a check item type, or null.
    static const GpevItemPaneType* FindProfileItemPaneType(int32_t type);
    // The pane class of a fix type, or null outside 0 to 16.
    static const char* FixItemPaneClassName(int32_t fixType);
};
