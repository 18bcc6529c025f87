#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The output-intent panes: the sentence, then, indented, the box of the document's intent
// ("Document") and the box of the pages' intents ("Pages").
void BuildOutputIntentBoxes(GMOvVisitorPane* pane, int32_t labelId, int32_t documentId,
                            int32_t pagesId);
