/*
 * Builds the pane as a single row that offers single page boxes, passing 0 in the place of a tail
 * text.
 */
#include "ui/check-action-panes/GMOvCheckPageBoxDefined.h"

#include "ui/check-action-panes/GMOvPageBoxPropsRow.h"

namespace {

constexpr int32_t kPageBoxDefinedText = 405179;

} // namespace

GMOvCheckPageBoxDefined::GMOvCheckPageBoxDefined(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddPageBoxPropsRow(this, kPageBoxDefinedText, kPageBoxPropsSingleBoxes, 0);
}

GMOvCheckPageBoxDefined::~GMOvCheckPageBoxDefined() = default;
