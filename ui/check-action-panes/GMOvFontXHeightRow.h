#pragma once

#include <cstdint>

class GMOvVisitorPane;
class QBoxLayout;

// The x-height panes' row: the comparison popup on "Operator" (less than ... more than, 1 to 6)
// and the x-height spin box (from 0) on "XHeight", the spin box first for the Japanese interface;
// a stretch closes the row. The lead label goes above it in a column the caller finishes.
// Binds "Operator", then "XHeight".
QBoxLayout* BuildFontXHeightRows(GMOvVisitorPane* pane, int32_t leadId);
