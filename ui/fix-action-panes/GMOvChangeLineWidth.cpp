/*
 * Builds a single unit field for the new line width and ties it to "NewVisualLineWidth" through a
 * unit handler.
 */
#include "ui/fix-action-panes/GMOvChangeLineWidth.h"

#include "core/text/GBuffer.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

GMOvChangeLineWidth::GMOvChangeLineWidth(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvUnitSpinBoxWithVariable(this);
    BuildSingleFieldRow(this, 450000, field);
    // Zero is accepted and negative widths are not; the limit is in place before the handler gets
    // the field.
    field->setMinimum(0);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("NewVisualLineWidth"), field));
}

GMOvChangeLineWidth::~GMOvChangeLineWidth() = default;
