/*
 * Builds a pane with one check box and binds it to the OutlineNotdefChar setting.
 */
#include "ui/fix-action-panes/GMOvChangeTextToOutlines.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kTextToOutlinesNotdef = 494100;

} // namespace

GMOvChangeTextToOutlines::GMOvChangeTextToOutlines(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* notdef = new GvvCheckBoxWithVariable(GetLocalizedQString(kTextToOutlinesNotdef), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(notdef);
    column->addStretch(1);
    // The setting is found by this key alone, so it has to stay the same for stored values to
    // reach the box. The stretch above just keeps the box at the top.
    AddHandler(new GalvCheckBoxHandler(GBuffer("OutlineNotdefChar"), notdef));
}

GMOvChangeTextToOutlines::~GMOvChangeTextToOutlines() = default;
