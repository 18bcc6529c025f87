/*
 * Puts a length field and a check box under each other and binds them to the MaxGapThreshold and
 * ResultMustBeClosed settings through two handlers. The constructor does all the work.
 */
#include "ui/fix-action-panes/GMOvChangeCloseGapsInContour.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCloseGapsMaximumText = 5204160;
constexpr int32_t kCloseGapsClosedOnlyText = 5204161;

} // namespace

GMOvChangeCloseGapsInContour::GMOvChangeCloseGapsInContour(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* threshold = new GvvUnitSpinBoxWithVariable(this);
    // Keeps negative gap widths from being entered; 0 is still accepted.
    threshold->setMinimum(0);
    auto* closedOnly =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCloseGapsClosedOnlyText), this);
    // The row is made without a parent because only the column is installed on the pane; addLayout
    // below makes the column its owner.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCloseGapsMaximumText), this));
    row->addWidget(threshold);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(closedOnly);
    column->addStretch(1);

    AddHandler(new GalvUnitLineEditHandler(GBuffer("MaxGapThreshold"), threshold));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ResultMustBeClosed"), closedOnly));
}

GMOvChangeCloseGapsInContour::~GMOvChangeCloseGapsInContour() = default;
