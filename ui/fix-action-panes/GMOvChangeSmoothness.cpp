/*
 * Builds a pane with a single labelled number field and binds it to the Smoothness setting.
 */
#include "ui/fix-action-panes/GMOvChangeSmoothness.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIValidators.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

namespace {

constexpr int32_t kChangeSmoothnessLabel = 470600;

} // namespace

GMOvChangeSmoothness::GMOvChangeSmoothness(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* field = new GvvLineEditWithVariable(this);
    // The limits are 0 and 1 with four decimals: 0.0125 fits, while 1.5 is out of range. The
    // validator is a child of the field and is deleted with it.
    field->setValidator(new GQUIDoubleValidator(0, 1, 4, field));
    field->setFixedWidth(80);
    BuildSingleFieldRow(this, kChangeSmoothnessLabel, field);
    AddHandler(new GalvDataEntryHandler(GBuffer("Smoothness"), field));
}

GMOvChangeSmoothness::~GMOvChangeSmoothness() = default;
