#pragma once

#include <cstdint>

class GMOvVisitorPane;
class QComboBox;

// The row of the layer-usage panes: a label and the print-state popup bound to "UsagePrint".
// The check and the change pane differ only in the label's text.
namespace layerusagerow {

// Lays the row out in the pane, adds the popup's handler, and returns the popup.
QComboBox* Build(GMOvVisitorPane* pane, int32_t labelText);

} // namespace layerusagerow
