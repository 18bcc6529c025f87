#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The popups of the page-box checks: one of the crop, art, trim and bleed boxes (stored as 2 to
// 5), or one of the trim box's pairs with the crop and the art box (stored as 101 and 102).
enum GMOvPageBoxPropsChoice { kPageBoxPropsSingleBoxes, kPageBoxPropsBoxPairs };

// Lays the pane out as one row, the lead text, the "PageBox" popup, the tail text (none when 0)
// and a stretch, and binds the popup.
void AddPageBoxPropsRow(GMOvVisitorPane* pane, int32_t leadText, GMOvPageBoxPropsChoice choice,
                        int32_t tailText);
