#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The one row of the annotation print-flag panes: the sentence and a popup of the texts of
// listId, whose first item stores true and second false under the key (a bool).
void BuildAnnotPrintPopup(GMOvVisitorPane* pane, int32_t labelId, int32_t listId,
                          const char* key);
