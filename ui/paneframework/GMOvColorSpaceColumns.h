#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The colour-space box layouts that the blending-space and alternate-space panes of the checks
// and selects share; each sets the pane's layout and binds the boxes.

// Two columns without the Lab boxes, each under its label and closed by a "Not defined" box: the
// plain keys with "NotDefined", then the keys with "_Luminosity" and "NotDefined_Luminosity".
void BuildBlendingSpaceColumns(GMOvVisitorPane* pane, int32_t groupLabelId,
                               int32_t softMaskLabelId);
// One column with the Lab boxes and the plain keys under its label, a separator and the note
// that Separation and DeviceN spaces are both meant.
void BuildAlternateSpaceColumn(GMOvVisitorPane* pane, int32_t labelId);
