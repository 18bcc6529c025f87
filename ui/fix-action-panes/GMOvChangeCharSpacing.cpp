/*
 * Fills the pane with one labelled field and its unit, and hands the field to a handler bound to
 * the NewCharSpacing setting; all of this happens in the constructor.
 */
#include "ui/fix-action-panes/GMOvChangeCharSpacing.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIValidators.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

namespace {

constexpr int32_t kChangeCharSpacingLabel = 450800;
constexpr int32_t kChangeCharSpacingUnit = 450801;

} // namespace

GMOvChangeCharSpacing::GMOvChangeCharSpacing(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvLineEditWithVariable(this);
    // The field is passed as the validator's parent, so the two share one lifetime.
    field->setValidator(new GQUIDoubleValidator(-30, 30, 2, field));
    field->setFixedWidth(80);
    BuildSingleFieldRowWithUnit(this, kChangeCharSpacingLabel, field, kChangeCharSpacingUnit);
    AddHandler(new GalvDataEntryHandler(GBuffer("NewCharSpacing"), field));
}

GMOvChangeCharSpacing::~GMOvChangeCharSpacing() = default;
