/*
 * Fills the pane through a shared row builder with its own lead text, then adds a stretch that
 * keeps the rows at the top.
 */
#include "ui/check-action-panes/GMOvCheckFontXHeight.h"

#include "ui/check-action-panes/GMOvFontXHeightRow.h"

#include <QBoxLayout>

namespace {

constexpr int32_t kCheckFontXHeightLead = 5203560;

} // namespace

GMOvCheckFontXHeight::GMOvCheckFontXHeight(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildFontXHeightRows(this, kCheckFontXHeightLead)->addStretch(1);
}

GMOvCheckFontXHeight::~GMOvCheckFontXHeight() = default;
