/*
 * Lays out one count field between two texts and binds it to the "NumNodes" setting through a data
 * entry handler. The constructor does all of it and keeps no pointer to the field.
 */
#include "ui/check-action-panes/GMOvCheckPathLength.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GMOvCheckPathLength::GMOvCheckPathLength(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    GvvLineEditWithVariable* nodes = CreateCountField(this, 50);
    nodes->setObjectName(QStringLiteral("NumNodes"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(472020), this));
    row->addWidget(nodes);
    row->addWidget(new QLabel(GetLocalizedQString(472021), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // The setting key and the field's object name read alike but are set separately, so renaming
    // one leaves the other as it is.
    AddHandler(new GalvDataEntryHandler(GBuffer("NumNodes"), nodes));
}

GMOvCheckPathLength::~GMOvCheckPathLength() = default;
