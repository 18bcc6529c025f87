#pragma once

#include <cstdint>

class GMOvVisitorPane;
class QComboBox;

// The one-sentence layout of the font panes: a leading label, a popup and (for a trailingId other
// than 0) a trailing label in a row that ends in a stretch of rowStretch, with the rest of the
// height left empty below. Answers the popup, which the caller fills and binds.
QComboBox* BuildFontSentenceRow(GMOvVisitorPane* pane, int32_t leadId, int32_t trailingId,
                                int rowStretch);
