/*
 * Shows one explanatory text and adds no handler, so the pane itself connects no setting to a
 * control.
 */
#include "ui/check-action-panes/GMOvCheckEmptyLayers.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckEmptyLayersText = 5203880;

} // namespace

GMOvCheckEmptyLayers::GMOvCheckEmptyLayers(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kCheckEmptyLayersText), this);
    // Lets the long text break into lines instead of forcing the pane to its full width.
    explanation->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addStretch(1);
}

GMOvCheckEmptyLayers::~GMOvCheckEmptyLayers() = default;
