/*
 * Builds a one-line pane with three radio buttons and ties them to the "State" setting. The pane
 * has no slots of its own: the handler carries the choice between the button group and the
 * setting, by way of the button ids.
 */
#include "ui/fix-action-panes/GMOvChangeConvertShadingToSolid.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kShadingToSolidConvert = 433401;
constexpr int32_t kShadingToSolidFill = 433395;
constexpr int32_t kShadingToSolidStroke = 433396;
constexpr int32_t kShadingToSolidBoth = 433397;

} // namespace

GMOvChangeConvertShadingToSolid::GMOvChangeConvertShadingToSolid(GOVisitorBase* visitor,
                                                                 QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The group is exclusive by default, so checking one button clears the others. It is no widget
    // and takes no part in the layout; its parent deletes it.
    auto* targets = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kShadingToSolidConvert), this));
    // The order here fixes the ids below and with them the stored number: "stroke" at position 1
    // gets id 1 and stores 1. Reordering the texts would change what existing settings mean.
    const int32_t texts[] = {kShadingToSolidFill, kShadingToSolidStroke, kShadingToSolidBoth};
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(GetLocalizedQString(texts[id]), this);
        targets->addButton(button, id);
        row->addWidget(button);
    }
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    // Button i stands for target i: 0 fill, 1 stroke, 2 both.
    GDict<int32_t, int32_t> states;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("State"), targets,
                                                        MakeIndexValueMap(states, 3, 0)));
}

GMOvChangeConvertShadingToSolid::~GMOvChangeConvertShadingToSolid() = default;
