#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The one row of the PDF/X version-key panes: the sentence and the popup "Version" of the items
// "PDF/X-1a:2001" to "PDF/X-6p", storing the standard's code under "Version" (a long).
void BuildPDFXVersionKeyPopup(GMOvVisitorPane* pane, int32_t labelId);
