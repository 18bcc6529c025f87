/*
 * Builds a pane with a count field, a label after it and a check box below, and ties the two
 * inputs to the "NumOfSpotColors" and "IgnoreSuffixes" settings.
 */
#include "ui/check-action-panes/GMOvCheckNumSpotColors.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GMOvCheckNumSpotColors::GMOvCheckNumSpotColors(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    GvvLineEditWithVariable* number = CreateCountField(this, 80);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(number);
    // The label follows the field, so its text has to read as the continuation of the number.
    row->addWidget(new QLabel(GetLocalizedQString(472130), this));
    row->addStretch(0);
    auto* ignoreSuffixes = new GvvCheckBoxWithVariable(GetLocalizedQString(410527), this);
    // Passing the pane makes this its top-level layout; the row joins it through addLayout, which
    // also takes over its ownership.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(ignoreSuffixes);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfSpotColors"), number));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreSuffixes"), ignoreSuffixes));
}

GMOvCheckNumSpotColors::~GMOvCheckNumSpotColors() = default;
