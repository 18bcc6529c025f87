/*
 * Lays out a pane that holds one labelled field. The functions install a margin-free column as the
 * pane's layout and put a horizontal row in it, so each pane may go through one of them once and
 * must not have a layout before.
 */
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include "ui/GQUIStringConversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Uses stretch factor 1 for the end of the row.
void BuildSingleFieldRow(QWidget* pane, int32_t labelId, QWidget* field) {
    BuildSingleFieldRow(pane, labelId, field, 1);
}

void BuildSingleFieldRow(QWidget* pane, int32_t labelId, QWidget* field, int rowStretch) {
    // Constructing the layout with the pane installs it there; a pane that already has a layout
    // would not take this one.
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    // The field becomes a child of the pane once its row belongs to the pane's layout, whatever
    // parent it was made with.
    row->addWidget(field);
    row->addStretch(rowStretch);
    column->addLayout(row);
    // The stretch below the row takes the spare height, which keeps the row at the top.
    column->addStretch(1);
}

void BuildSingleFieldRowWithUnit(QWidget* pane, int32_t labelId, QWidget* field, int32_t unitId) {
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    // The unit sits before the stretch, so it stays next to the field when the pane is widened.
    row->addWidget(new QLabel(GetLocalizedQString(unitId), pane));
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}
