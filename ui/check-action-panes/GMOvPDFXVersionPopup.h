#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The one row of the PDF/X rule checks: the sentence and a popup of version names, the item i
// storing versions[i] under "PDFXVersion" (a long). The names are those of GOPDFXSupport.
void BuildPDFXVersionPopup(GMOvVisitorPane* pane, int32_t labelId, const int32_t* versions,
                           int32_t count);
