#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GMOvVisitorPane;
class GOVisitorBase;
class QComboBox;

// The layout of the layer-visibility panes: the layers an earlier action selected or those whose
// name passes a test, then the default visibility and the presence in the layer configuration.
// The check and the change pane differ only in their texts and in some of their keys.
namespace ocvisibilitylayout {

struct Terms {
    int32_t selectedLayersText;
    int32_t restrictionsText;
    int32_t actionsText; // the heading over the visibility and presence rows
    int32_t restrictToNameText;
    int32_t visibleText;
    int32_t firstVisibilityText;
    int32_t presenceText;
    int32_t firstPresenceText;
    GBuffer negatedKey;
    GBuffer visibleSwitchKey;
    GBuffer presenceSwitchKey;
};

// Lays the pane out and adds its handlers. Returns the name-comparison popup, already showing
// the stored comparison and not yet connected, or null when the layers come from a selection.
QComboBox* Build(GMOvVisitorPane* pane, GOVisitorBase* visitor, const Terms& terms);

// Stores the comparison chosen at `index` and commits the pane's settings.
void WriteComparison(GMOvVisitorPane* pane, int index, const Terms& terms);

} // namespace ocvisibilitylayout
