/*
 * Leaves the whole content of the pane to BuildFontWidthColumn and supplies just the explanation
 * text that suits a select.
 */
#include "ui/select-action-panes/GMOvSelectFontWidth.h"

#include "ui/check-action-panes/GMOvFontWidthColumn.h"

namespace {

constexpr int32_t kSelectFontWidthExplanation = 494403;

} // namespace

GMOvSelectFontWidth::GMOvSelectFontWidth(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildFontWidthColumn(this, kSelectFontWidthExplanation, 1);
}

GMOvSelectFontWidth::~GMOvSelectFontWidth() = default;
