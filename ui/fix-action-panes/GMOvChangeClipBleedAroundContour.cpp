/*
 * Shows one check box and ties it to the UseTrimBox setting through a handler, so the class itself
 * needs no code to read or write the setting.
 */
#include "ui/fix-action-panes/GMOvChangeClipBleedAroundContour.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kClipBleedUseTrimBoxText = 5300613;

} // namespace

GMOvChangeClipBleedAroundContour::GMOvChangeClipBleedAroundContour(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* useTrimBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kClipBleedUseTrimBoxText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(useTrimBox);
    // The stretch takes up the spare height; without it the layout could centre the box in a tall
    // pane.
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("UseTrimBox"), useTrimBox));
}

GMOvChangeClipBleedAroundContour::~GMOvChangeClipBleedAroundContour() = default;
