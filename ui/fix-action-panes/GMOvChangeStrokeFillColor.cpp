/*
 * Builds a pane with two radio buttons for the two directions of copying a colour and binds them
 * to a single boolean setting. The group ids link the buttons to the map.
 */
#include "ui/fix-action-panes/GMOvChangeStrokeFillColor.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kStrokeFromFillText = 474311;
constexpr int32_t kFillFromStrokeText = 474310;

} // namespace

GMOvChangeStrokeFillColor::GMOvChangeStrokeFillColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* strokeFromFill = new QRadioButton(GetLocalizedQString(kStrokeFromFillText), this);
    auto* fillFromStroke = new QRadioButton(GetLocalizedQString(kFillFromStrokeText), this);
    auto* group = new QButtonGroup(this);
    // The ids decide what is stored, not the order in the layout. Swapping 0 and 1 here would
    // reverse the meaning of saved settings.
    group->addButton(strokeFromFill, 0);
    group->addButton(fillFromStroke, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(strokeFromFill);
    column->addWidget(fillFromStroke);
    column->addStretch(1);

    // Button 0 (stroke from fill) is true, button 1 false.
    GDict<int32_t, bool> directions;
    // The inverted map is needed because the first button stands for true: choosing it stores
    // StrokeFromFill as true, and choosing the second stores false.
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("StrokeFromFill"), group,
                                                     MakeIndexBoolMapInverted(directions)));
}

GMOvChangeStrokeFillColor::~GMOvChangeStrokeFillColor() = default;
