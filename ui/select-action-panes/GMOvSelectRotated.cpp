/*
 * Fills the pane by passing itself and the id of the lead text to the shared builder of the
 * rotation comparison rows.
 */
#include "ui/select-action-panes/GMOvSelectRotated.h"

#include "ui/check-action-panes/GMOvRotationComparisonRows.h"

namespace {

constexpr int32_t kSelectRotatedLeadText = 5300900;

} // namespace

GMOvSelectRotated::GMOvSelectRotated(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildRotationComparisonRows(this, kSelectRotatedLeadText);
}

GMOvSelectRotated::~GMOvSelectRotated() = default;
