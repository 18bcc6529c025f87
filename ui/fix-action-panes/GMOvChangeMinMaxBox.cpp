/*
 * Builds a pane with one check box and ties it to the flag "IgnoreUserUnit" through a check box
 * handler.
 */
#include "ui/fix-action-panes/GMOvChangeMinMaxBox.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMinMaxBoxIgnoreMatrixText = 410669;

} // namespace

GMOvChangeMinMaxBox::GMOvChangeMinMaxBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* ignore =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMinMaxBoxIgnoreMatrixText), this);
    // Created without a parent, because addLayout below hands the row to the column, which then
    // owns it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ignore);
    // Keeps the check box at its natural width on the left.
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreUserUnit"), ignore));
}

GMOvChangeMinMaxBox::~GMOvChangeMinMaxBox() = default;
