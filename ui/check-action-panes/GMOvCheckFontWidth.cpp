/*
 * Fills the pane through a shared builder for font-width columns, to which it hands its own
 * explanation text.
 */
#include "ui/check-action-panes/GMOvCheckFontWidth.h"

#include "ui/check-action-panes/GMOvFontWidthColumn.h"

namespace {

constexpr int32_t kCheckFontWidthExplanation = 494404;

} // namespace

GMOvCheckFontWidth::GMOvCheckFontWidth(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildFontWidthColumn(this, kCheckFontWidthExplanation, 0);
}

GMOvCheckFontWidth::~GMOvCheckFontWidth() = default;
