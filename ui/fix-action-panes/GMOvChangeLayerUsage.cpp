/*
 * Builds the pane from the layer usage row shared with the check panes and keeps the combo box
 * that the row builder returns.
 */
#include "ui/fix-action-panes/GMOvChangeLayerUsage.h"

#include "ui/check-action-panes/GMOvLayerUsageRow.h"

namespace {

constexpr int32_t kPrintText = 5204660;

} // namespace

GMOvChangeLayerUsage::GMOvChangeLayerUsage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mUsage(layerusagerow::Build(this, kPrintText)) {}

GMOvChangeLayerUsage::~GMOvChangeLayerUsage() = default;
