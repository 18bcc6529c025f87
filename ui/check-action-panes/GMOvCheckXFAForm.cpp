/*
 * Builds a pane with a single check box, kept at the top by a stretch, and binds it to the
 * "LogNeedsRendering" setting through a handler.
 */
#include "ui/check-action-panes/GMOvCheckXFAForm.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kLogNeedsRenderingText = 5203150;

} // namespace

GMOvCheckXFAForm::GMOvCheckXFAForm(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* needsRendering =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kLogNeedsRenderingText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(needsRendering);
    // The stretch takes the spare height; without it the box would be centred vertically in a tall
    // pane.
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("LogNeedsRendering"), needsRendering));
}

GMOvCheckXFAForm::~GMOvCheckXFAForm() = default;
