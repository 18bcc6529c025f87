/*
 * Lays out a label with two check boxes beside it and binds each box to the setting whose key
 * equals the box's object name. The handlers are added once the layout is complete, fill before
 * stroke.
 */
#include "ui/fix-action-panes/GMOvChangeOptOnAllSeps.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GMOvChangeOptOnAllSeps::GMOvChangeOptOnAllSeps(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(450601), this);
    fill->setObjectName(QStringLiteral("ChangeFillColor"));
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(450602), this);
    stroke->setObjectName(QStringLiteral("ChangeStrokeColor"));
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(fill);
    boxes->addWidget(stroke);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top so that the label stands level with the first box instead of being
    // centred against the pair.
    row->addWidget(new QLabel(GetLocalizedQString(492796), this), 0, Qt::AlignTop);
    row->addLayout(boxes);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(0);

    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeFillColor"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeStrokeColor"), stroke));
}

GMOvChangeOptOnAllSeps::~GMOvChangeOptOnAllSeps() = default;
