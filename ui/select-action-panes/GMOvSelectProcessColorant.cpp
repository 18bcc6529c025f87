/*
 * Builds a column of four check boxes, one per process colorant, and ties each to the visitor
 * setting of the same name.
 */
#include "ui/select-action-panes/GMOvSelectProcessColorant.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

// "Cyan", "Magenta", "Yellow", "Black", each bound to the setting of its name.
constexpr int32_t kSelectProcessColorantTexts = 5300520;
const char* const kSelectProcessColorantKeys[] = {"Cyan", "Magenta", "Yellow", "Black"};

} // namespace

GMOvSelectProcessColorant::GMOvSelectProcessColorant(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    int32_t text = kSelectProcessColorantTexts;
    for (const char* key : kSelectProcessColorantKeys) {
        // Text ids run in step with the keys: "Cyan" takes 5300520, "Magenta" 5300521 and "Black"
        // 5300523. Reordering the keys alone would put a box's text on another colorant's setting.
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(text++), this);
        column->addWidget(box);
        AddHandler(new GalvCheckBoxHandler(GBuffer(key), box));
    }
    column->addStretch(1);
}

GMOvSelectProcessColorant::~GMOvSelectProcessColorant() = default;
