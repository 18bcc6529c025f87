/*
 * Builds the pane as a single row that offers single page boxes under its own text, with 0 in
 * place of a tail text.
 */
#include "ui/check-action-panes/GMOvCheckPageBoxesTooLarge.h"

#include "ui/check-action-panes/GMOvPageBoxPropsRow.h"

namespace {

constexpr int32_t kPageBoxesTooLargeText = 405180;

} // namespace

GMOvCheckPageBoxesTooLarge::GMOvCheckPageBoxesTooLarge(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddPageBoxPropsRow(this, kPageBoxesTooLargeText, kPageBoxPropsSingleBoxes, 0);
}

GMOvCheckPageBoxesTooLarge::~GMOvCheckPageBoxesTooLarge() = default;
