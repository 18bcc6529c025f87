/*
 * Builds a single number field for the miter limit and ties it to "MiterLimit" through a data
 * entry handler.
 */
#include "ui/fix-action-panes/GMOvChangeMiterLimit.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIValidators.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

GMOvChangeMiterLimit::GMOvChangeMiterLimit(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvLineEditWithVariable(this);
    // The field is made the parent because setValidator does not take ownership.
    auto* validator = new GQUIDoubleValidator(field);
    validator->SetDecimals(2);
    // A miter is never shorter than the line is wide, so a limit below 1 would have no meaning.
    validator->SetMinimum(1);
    field->setValidator(validator);
    field->setFixedWidth(80);
    BuildSingleFieldRow(this, 470200, field);
    AddHandler(new GalvDataEntryHandler(GBuffer("MiterLimit"), field));
}

GMOvChangeMiterLimit::~GMOvChangeMiterLimit() = default;
