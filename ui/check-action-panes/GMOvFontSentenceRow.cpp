/*
 * Lays out a label, a popup and an optional second label as one sentence at the top of a pane. The
 * popup is returned empty and unbound, and the pane must not have a layout yet.
 */
#include "ui/check-action-panes/GMOvFontSentenceRow.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QComboBox* BuildFontSentenceRow(GMOvVisitorPane* pane, int32_t leadId, int32_t trailingId,
                                int rowStretch) {
    auto* lead = new QLabel(GetLocalizedQString(leadId), pane);
    auto* combo = new QComboBox(pane);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lead);
    row->addWidget(combo);
    if (trailingId != 0)
        row->addWidget(new QLabel(GetLocalizedQString(trailingId), pane));
    // A larger rowStretch matters only against other stretch factors in the row; the widgets have
    // none, so the spare width goes to the right end.
    row->addStretch(rowStretch);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    return combo;
}
