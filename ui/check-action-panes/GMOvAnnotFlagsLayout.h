#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The layout of the annotation-flag panes (the flag check, selection and fix): a title, the ten
// flag boxes two per row in bit order, each bound to its flag's key, and below them the caption
// and popup of "Required" ("On" true, "Off" false). The panes differ only in their two texts.
namespace annotflagslayout {

void Build(GMOvVisitorPane* pane, int32_t titleText, int32_t stateText);

} // namespace annotflagslayout
