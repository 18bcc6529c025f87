/*
 * Lays out two radio buttons under a title and gives their group to a handler for the
 * "NewFillType" setting, together with a map from button id to stored value.
 */
#include "ui/fix-action-panes/GMOvChangeFillType.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFillTypeTitle = 471140;
constexpr int32_t kFillTypeNonZero = 471141;
constexpr int32_t kFillTypeEvenOdd = 471142;

} // namespace

GMOvChangeFillType::GMOvChangeFillType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* nonZero = new QRadioButton(GetLocalizedQString(kFillTypeNonZero), this);
    auto* evenOdd = new QRadioButton(GetLocalizedQString(kFillTypeEvenOdd), this);
    // The group makes the buttons exclusive and gives them the ids that serve as keys of the value
    // map below, so a new button needs both an id here and a larger map.
    auto* group = new QButtonGroup(this);
    group->addButton(nonZero, 0);
    group->addButton(evenOdd, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kFillTypeTitle), this));
    column->addWidget(nonZero);
    column->addWidget(evenOdd);
    // The stretch takes up spare height, so the title and buttons stay together at the top.
    column->addStretch();

    // Button i stands for rule i: 0 non-zero winding, 1 even-odd.
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("NewFillType"), group,
                                                        MakeIndexValueMap<int32_t>(2, 0)));
}

GMOvChangeFillType::~GMOvChangeFillType() = default;
