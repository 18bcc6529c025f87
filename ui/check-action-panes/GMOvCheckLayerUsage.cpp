/*
 * Hands the building of the pane to layerusagerow::Build with this check's own lead text, and
 * keeps the returned popup for GetUsage.
 */
#include "ui/check-action-panes/GMOvCheckLayerUsage.h"

#include "ui/check-action-panes/GMOvLayerUsageRow.h"

namespace {

constexpr int32_t kPrintStateMustBeText = 5204720;

} // namespace

GMOvCheckLayerUsage::GMOvCheckLayerUsage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mUsage(layerusagerow::Build(this, kPrintStateMustBeText)) {}

GMOvCheckLayerUsage::~GMOvCheckLayerUsage() = default;
