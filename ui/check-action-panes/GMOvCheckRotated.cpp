/*
 * Passes itself and its lead text to a shared builder, which sets up the rows of the rotation
 * comparison; nothing is kept here.
 */
#include "ui/check-action-panes/GMOvCheckRotated.h"

#include "ui/check-action-panes/GMOvRotationComparisonRows.h"

namespace {

constexpr int32_t kCheckRotatedLeadText = 5300890; // "Object must not be rotated"

} // namespace

GMOvCheckRotated::GMOvCheckRotated(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildRotationComparisonRows(this, kCheckRotatedLeadText);
}

GMOvCheckRotated::~GMOvCheckRotated() = default;
