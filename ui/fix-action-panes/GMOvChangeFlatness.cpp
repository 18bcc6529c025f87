/*
 * Sets up one narrow number field and binds it to the "Flatness" setting.
 */
#include "ui/fix-action-panes/GMOvChangeFlatness.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIValidators.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

GMOvChangeFlatness::GMOvChangeFlatness(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvLineEditWithVariable(this);
    // Limits typing to numbers from 0 to 100 with at most two decimals, such as 12.25. The field
    // is the validator's parent and deletes it.
    field->setValidator(new GQUIDoubleValidator(0, 100, 2, field));
    field->setFixedWidth(80);
    BuildSingleFieldRow(this, 451100, field);
    AddHandler(new GalvDataEntryHandler(GBuffer("Flatness"), field));
}

GMOvChangeFlatness::~GMOvChangeFlatness() = default;
