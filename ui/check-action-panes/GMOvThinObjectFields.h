#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The texts of the thin-object fields, which differ between the check and the selection.
struct GMOvThinObjectTexts {
    int32_t widthOf;
    // The two items of the object popup: "Stroke" (0) and "Filled rectangle" (1).
    int32_t stroke;
    int32_t filledRectangle;
    int32_t limit;
    int32_t combined;
};

// The fields of the thin-object panes: the object popup ("ThinObjectType"), the least width
// ("RefVisualWidth") and whether stroke and fill of one colour count as one ("AllowCombined").
void BuildThinObjectFields(GMOvVisitorPane* pane, const GMOvThinObjectTexts& texts);
