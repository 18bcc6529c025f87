/*
 * Builds a single labelled spin box and ties it to the setting "Offset" through a unit handler.
 * The constructor does it all, and the pane keeps no pointer to the field.
 */
#include "ui/check-action-panes/GMOvCheckBleedContours.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kBleedContoursOffsetText = 5300600;

} // namespace

GMOvCheckBleedContours::GMOvCheckBleedContours(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* offset = new GvvUnitSpinBoxWithVariable(this);
    // The lower limit of 1 keeps a zero or negative offset out of the field.
    offset->setMinimum(1.0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(new QLabel(GetLocalizedQString(kBleedContoursOffsetText), this));
    row->addWidget(offset);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    // The stretch keeps the row at the top.
    column->addStretch(1);

    AddHandler(new GalvUnitLineEditHandler(GBuffer("Offset"), offset));
}

GMOvCheckBleedContours::~GMOvCheckBleedContours() = default;
