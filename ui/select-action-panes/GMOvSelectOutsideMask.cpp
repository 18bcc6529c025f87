/*
 * Builds a pane with a single check box and ties it to the setting SelectOutSideForm through a
 * handler.
 */
#include "ui/select-action-panes/GMOvSelectOutsideMask.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectOutsideMaskFormText = 410391;

} // namespace

GMOvSelectOutsideMask::GMOvSelectOutsideMask(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* form = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectOutsideMaskFormText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(form);
    column->addStretch(1);
    // The key has a capital S in Side, unlike the class name, and has to be kept exactly so for
    // the setting to be found.
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectOutSideForm"), form));
}

GMOvSelectOutsideMask::~GMOvSelectOutsideMask() = default;
