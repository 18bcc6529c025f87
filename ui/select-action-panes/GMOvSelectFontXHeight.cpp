/*
 * Extends the shared x-height rows with a check box for text of unknown x-height.
 * BuildFontXHeightRows returns the pane's column, and the box is added below its rows.
 */
#include "ui/select-action-panes/GMOvSelectFontXHeight.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvFontXHeightRow.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QBoxLayout>

namespace {

constexpr int32_t kSelectFontXHeightLead = 5203561;
constexpr int32_t kSelectFontXHeightUnknown = 5203562;

} // namespace

GMOvSelectFontXHeight::GMOvSelectFontXHeight(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QBoxLayout* column = BuildFontXHeightRows(this, kSelectFontXHeightLead);
    auto* unknown =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectFontXHeightUnknown), this);
    column->addWidget(unknown);
    // Added last, so that the spare height falls below the check box and not between it and the
    // rows.
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectIfUnknown"), unknown));
}

GMOvSelectFontXHeight::~GMOvSelectFontXHeight() = default;
