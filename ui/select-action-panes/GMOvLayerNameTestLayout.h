#pragma once

#include <cstdint>

class GMOvVisitorPane;
class GOVisitorBase;
class QComboBox;

// The layout of the panes that choose layers by a test of their name: a heading, the comparison
// popup and the name, "match case" and "regular expression". The panes differ only in the
// heading.
namespace layernametestlayout {

// Lays the pane out and adds its handlers. Returns the comparison popup, already showing the
// stored comparison and not yet connected.
QComboBox* Build(GMOvVisitorPane* pane, GOVisitorBase* visitor, int32_t headingText);

// Stores the comparison chosen at `index` and commits the pane's settings.
void WriteComparison(GMOvVisitorPane* pane, int index);

} // namespace layernametestlayout
