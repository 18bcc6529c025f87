/*
 * Shows one labelled number field with its unit and leaves the binding to a data-entry handler, so
 * the pane needs no slots or members.
 */
#include "ui/fix-action-panes/GMOvChangeWordSpacing.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIValidators.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

namespace {

constexpr int32_t kChangeWordSpacingLabel = 450900;
constexpr int32_t kChangeWordSpacingUnit = 450901;

} // namespace

GMOvChangeWordSpacing::GMOvChangeWordSpacing(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvLineEditWithVariable(this);
    // The validator's own range, negative spacings included.
    auto* validator = new GQUIDoubleValidator(field);
    // Only the number of decimals is set here; no limits are passed, unlike in panes that give a
    // minimum and maximum.
    validator->SetDecimals(4);
    field->setValidator(validator);
    field->setFixedWidth(80);
    BuildSingleFieldRowWithUnit(this, kChangeWordSpacingLabel, field, kChangeWordSpacingUnit);
    AddHandler(new GalvDataEntryHandler(GBuffer("WordSpacing"), field));
}

GMOvChangeWordSpacing::~GMOvChangeWordSpacing() = default;
