#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The column of the font-width check and select: the word-wrapped explanation, a row of
// "Tolerance", its field (thousandths of the em, 4 decimals) and the unit, then the
// vertical-writing box, closed by a stretch of the given factor. Binds "Tolerance", then
// "CheckVerticalWidth".
void BuildFontWidthColumn(GMOvVisitorPane* pane, int32_t explanationId, int closingStretch);
