#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The layout the check and the select of profiles equal to the output intent's share: the popup
// of the intents looked at ("UseEffectiveOutputIntent": the document's false, the effective ones
// true), then the fill and the stroke box with their texts and keys. Sets the pane's layout and
// binds the three.
void BuildOutputIntentProfileBoxes(GMOvVisitorPane* pane, int32_t fillTextId, const char* fillKey,
                                   int32_t strokeTextId, const char* strokeKey);
